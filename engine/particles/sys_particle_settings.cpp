/*
 * Turns a block file of ranges and lists into settings, and draws concrete two-point particles
 * from them. Load remembers the path and hands the parsed file to LoadFrom, whose steps each fill
 * one group of fields. CreateSysParticle then takes a pooled particle of the settings' blend and
 * lets SetParticle roll each range once and pick from each list. Image numbers refer to the shared
 * particle image list, so that list has to be filled before loading, and they are checked both on
 * loading and on drawing.
 */
#include "engine/particles/sys_particle_settings.h"

#include "engine/base/errors.h"
#include "engine/data/blockfile.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "engine/data/numtext.h"
#include "engine/data/textsplit.h"
#include "engine/particles/emitter.h"
#include "engine/particles/particle_images.h"
#include "engine/particles/sys_particle.h"
#include "platform/os/system.h"
#include "engine/particles/particles_state.h"

namespace eg {

namespace {
// The list must not be empty: the upper index would become -1, so callers test for that first.
// With one entry the draw is Rand(0, 0).
template <class T> Ref<T> PickOf(const std::vector<Ref<T>>& list) {
    return list[static_cast<size_t>(Rand(0, static_cast<int>(list.size()) - 1))];
}

int DrawInt(const std::vector<int>& r) { return Rand(r[0], r[1]); }
// Positions are kept as floats but drawn as whole numbers, hence the bounds go through
// SaturatingInt to the integer Rand, where DrawReal keeps fractions for scale and alpha.
float DrawWhole(const std::vector<float>& r) {
    return static_cast<float>(Rand(SaturatingInt(r[0]), SaturatingInt(r[1])));
}
float DrawReal(const std::vector<float>& r) { return static_cast<float>(Rnd(r[0], r[1])); }

// Both bounds are replaced whether or not the key is present, so a range does not keep its earlier
// value over a reload. The vector always ends with two elements, which the Draw functions index
// without checking.
void ReadInts(const Ref<TBlockFile>& bf, const char* key, std::vector<int>& r) {
    r.assign({GetBFInt(bf, key, 0), GetBFInt(bf, key, 1)});
}
void ReadWholes(const Ref<TBlockFile>& bf, const char* key, std::vector<float>& r) {
    r.assign({static_cast<float>(GetBFInt(bf, key, 0)), static_cast<float>(GetBFInt(bf, key, 1))});
}
void ReadReals(const Ref<TBlockFile>& bf, const char* key, std::vector<float>& r) {
    r.assign({GetBfFloat(bf, key, 0), GetBfFloat(bf, key, 1)});
}
// Unlike the ranges, a switch missing from the file keeps the value it had, such as the default of
// 1 set in the class.
void ReadSwitch(const Ref<TBlockFile>& bf, const char* key, int& v) {
    if (isBFEntry(bf, key)) v = GetBFBool(bf, key, 0);
}
}  // namespace

// The image checks come before the first write, because a 0 promises the caller an untouched
// particle. One number out of range refuses the whole draw, even if another would have been
// picked. The numbers are tested again here since Images can be filled by code and the image list
// can change after loading.
int TSysParticleSettings::SetParticle(TSysParticle& p) {
    if (Images.empty()) return 0;
    for (int n : Images)
        if (n < 0 || n >= static_cast<int>(particlesState.ParticleImages.size())) return 0;
    if (!Transform.empty()) p.Transform = PickOf(Transform);
    if (!Gradient.empty()) p.Gradient = PickOf(Gradient);
    if (!Track.empty()) {
        // StartX and StartY are offsets added to the track's point, so they are drawn only
        // together with a track.
        p.Track = PickOf(Track);
        p.StartX = static_cast<float>(DrawInt(ModX));
        p.StartY = static_cast<float>(DrawInt(ModY));
    }
    // The draw chooses a position in Images, and the number found there chooses the image. A
    // number listed twice therefore takes two slots: with 4, 4 and 7, two of the three positions
    // lead to image 4.
    p.Img = particlesState.ParticleImages[static_cast<size_t>(Images[static_cast<size_t>(Rand(0, static_cast<int>(Images.size()) - 1))])];
    p.x1 = DrawWhole(x1);
    p.y1 = DrawWhole(y1);
    p.x2 = DrawWhole(x2);
    p.y2 = DrawWhole(y2);
    p.mx1 = DrawWhole(mx1);
    p.my1 = DrawWhole(my1);
    p.mx2 = DrawWhole(mx2);
    p.my2 = DrawWhole(my2);
    p.r1 = static_cast<float>(DrawInt(Red1));
    p.g1 = static_cast<float>(DrawInt(Green1));
    p.b1 = static_cast<float>(DrawInt(Blue1));
    p.r2 = static_cast<float>(DrawInt(Red2));
    p.g2 = static_cast<float>(DrawInt(Green2));
    p.b2 = static_cast<float>(DrawInt(Blue2));
    p.rot1 = static_cast<float>(DrawInt(Rotation1));
    p.rot2 = static_cast<float>(DrawInt(Rotation2));
    p.sx1 = DrawReal(ScaleX1);
    p.sy1 = DrawReal(ScaleY1);
    p.sx2 = DrawReal(ScaleX2);
    p.sy2 = DrawReal(ScaleY2);
    p.a1 = DrawReal(Alpha1);
    p.a2 = DrawReal(Alpha2);
    p.LifeTime = DrawInt(LifeTime);
    p.DelayTime = DrawInt(DelayTime);
    p.isAlphaSin = isAlphaSin;
    p.isAlphaBack = isAlphaBack;
    p.isScaleXSin = isScaleXSin;
    p.isScaleYSin = isScaleYSin;
    p.isUsingBothPoints = isUsingBothPoints;
    p.isRouteSin = isRouteSin;
    p.isColorSin = isColorSin;
    p.isRotationSin = isRotationSin;
    return 1;
}

// Keeps the numbers that name an entry and counts the others for a single warning. With ten
// particle images, "3 12 -1" leaves only 3 and reports two dropped. If nothing remains,
// SetParticle returns 0 from then on.
int TSysParticleSettings::_LoadImages(const Ref<TBlockFile>& bf) {
    Images.clear();
    int dropped = 0;
    for (const auto& piece : ExplodeText(GetBFString(bf, "Images", 0), " ")) {
        int n = TextToInt(piece);
        if (n < 0 || n >= static_cast<int>(particlesState.ParticleImages.size())) {
            ++dropped;
            continue;
        }
        Images.push_back(n);
    }
    if (dropped)
        Warning("Particle settings '" + TheUrl + "': " + std::to_string(dropped) +
                " image number(s) outside the particle image list are left out.");
    return 0;
}

// Each Transform entry of the block adds one curve, read from its first value. The list is cleared
// first, so a file without such entries leaves none.
int TSysParticleSettings::_LoadTransforms(const Ref<TBlockFile>& bf) {
    Transform.clear();
    for (const auto& e : GetBlockFileEntrysList(bf, "Transform")) Transform.push_back(LoadTransformFromString(e->GetString(0)));
    return 0;
}

int TSysParticleSettings::_LoadGradients(const Ref<TBlockFile>& bf) {
    Gradient.clear();
    for (const auto& e : GetBlockFileEntrysList(bf, "Gradient")) Gradient.push_back(LoadGradientFromString(e->GetString(0)));
    return 0;
}

int TSysParticleSettings::_LoadTracks(const Ref<TBlockFile>& bf) {
    Track.clear();
    for (const auto& e : GetBlockFileEntrysList(bf, "Track")) {
        // SetParticle picks from this list without looking at the keys, so unusable tracks have to
        // be kept out here.
        Ref<TTrack> t = LoadTrackFromString(e->GetString(0));
        // A track without keys has no point to give.
        if (t && !t->dim.empty()) Track.push_back(t);
    }
    return 0;
}

int TSysParticleSettings::_LoadTime(const Ref<TBlockFile>& bf) {
    ReadInts(bf, "LifeTime", LifeTime);
    ReadInts(bf, "DelayTime", DelayTime);
    return 0;
}

int TSysParticleSettings::_LoadXY(const Ref<TBlockFile>& bf) {
    ReadInts(bf, "ModX", ModX);
    ReadInts(bf, "ModY", ModY);
    ReadWholes(bf, "x1", x1);
    ReadWholes(bf, "y1", y1);
    ReadWholes(bf, "x2", x2);
    ReadWholes(bf, "y2", y2);
    ReadWholes(bf, "mx1", mx1);
    ReadWholes(bf, "my1", my1);
    ReadWholes(bf, "mx2", mx2);
    ReadWholes(bf, "my2", my2);
    return 0;
}

int TSysParticleSettings::_LoadColorsAndAlpha(const Ref<TBlockFile>& bf) {
    ReadInts(bf, "Red1", Red1);
    ReadInts(bf, "Red2", Red2);
    ReadInts(bf, "Green1", Green1);
    ReadInts(bf, "Green2", Green2);
    ReadInts(bf, "Blue1", Blue1);
    ReadInts(bf, "Blue2", Blue2);
    ReadReals(bf, "Alpha1", Alpha1);
    ReadReals(bf, "Alpha2", Alpha2);
    return 0;
}

int TSysParticleSettings::_LoadTransformation(const Ref<TBlockFile>& bf) {
    ReadInts(bf, "Rotation1", Rotation1);
    ReadInts(bf, "Rotation2", Rotation2);
    ReadReals(bf, "ScaleX1", ScaleX1);
    ReadReals(bf, "ScaleY1", ScaleY1);
    ReadReals(bf, "ScaleX2", ScaleX2);
    ReadReals(bf, "ScaleY2", ScaleY2);
    return 0;
}

int TSysParticleSettings::_LoadFlags(const Ref<TBlockFile>& bf) {
    ReadSwitch(bf, "isAlphaSin", isAlphaSin);
    ReadSwitch(bf, "isAlphaBack", isAlphaBack);
    ReadSwitch(bf, "isScaleXSin", isScaleXSin);
    ReadSwitch(bf, "isScaleYSin", isScaleYSin);
    ReadSwitch(bf, "isUsingBothPoints", isUsingBothPoints);
    ReadSwitch(bf, "isRouteSin", isRouteSin);
    ReadSwitch(bf, "isColorSin", isColorSin);
    ReadSwitch(bf, "isRotationSin", isRotationSin);
    return 0;
}

// A missing block file leaves all fields as they were. Blend is not touched by these steps and
// stays at 3 unless code sets it. The return value is 0 in either case, so it does not tell
// whether anything was read.
int TSysParticleSettings::LoadFrom(const Ref<TBlockFile>& bf) {
    if (!bf) return 0;
    _LoadImages(bf);
    _LoadTransforms(bf);
    _LoadGradients(bf);
    _LoadTracks(bf);
    _LoadTime(bf);
    _LoadXY(bf);
    _LoadColorsAndAlpha(bf);
    _LoadTransformation(bf);
    _LoadFlags(bf);
    return 0;
}

int TSysParticleSettings::Load(const std::string& path) {
    // The path is stored before reading, so that the image warning can name it and Reload works
    // even after a failed first attempt.
    TheUrl = path;
    return LoadFrom(LoadBlockFile(path));
}

int TSysParticleSettings::Reload() {
    // Load receives a reference to TheUrl itself and assigns the string to itself, which
    // std::string allows. Settings filled through LoadFrom alone have no path, and nothing
    // happens.
    if (!TheUrl.empty()) Load(TheUrl);
    return 0;
}

Ref<TSysParticleSettings> LoadSysParticleSettings(const std::string& path) {
    auto s = New<TSysParticleSettings>();
    s->Load(path);
    return s;
}

// The given image is applied after SetParticle, which would otherwise overwrite it. It does not
// replace the need for valid Images: without them SetParticle fails, and the particle just taken
// is destroyed.
Ref<TSysParticle> CreateSysParticle(TEmitter& emitter, TSysParticleSettings& settings, const Ref<TAppImage>& image,
                                    int isLocked) {
    Ref<TSysParticle> p = TakeSysParticle(emitter, settings.Blend);
    if (!p) return nullptr;
    p->isLocked = isLocked;
    p->Blend = settings.Blend;
    if (!settings.SetParticle(*p)) {
        p->Destroy();
        return nullptr;
    }
    if (image) p->Img = image;
    return p;
}

void RegisterSysParticleSettingsClass() {
    ClassInfo& c = RegisterClassOf<TSysParticleSettings>("TSysParticleSettings", "");
    EG_FIELD(c, TSysParticleSettings, TheUrl);
    EG_FIELD(c, TSysParticleSettings, Transform);
    EG_FIELD(c, TSysParticleSettings, Gradient);
    EG_FIELD(c, TSysParticleSettings, Track);
    EG_FIELD(c, TSysParticleSettings, Images);
    EG_FIELD(c, TSysParticleSettings, Blend);
    EG_FIELD(c, TSysParticleSettings, isAlphaSin);
    EG_FIELD(c, TSysParticleSettings, isAlphaBack);
    EG_FIELD(c, TSysParticleSettings, isScaleXSin);
    EG_FIELD(c, TSysParticleSettings, isScaleYSin);
    EG_FIELD(c, TSysParticleSettings, isUsingBothPoints);
    EG_FIELD(c, TSysParticleSettings, isRouteSin);
    EG_FIELD(c, TSysParticleSettings, isColorSin);
    EG_FIELD(c, TSysParticleSettings, isRotationSin);
}

}  // namespace eg
