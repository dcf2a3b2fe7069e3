/*
 * Plays one sound on a mixer channel, with an optional delay, fade-in, fade-out and pause. The
 * start methods cue a channel and record times in milliseconds; OnUpdate then has to be called
 * regularly, since it starts delayed sounds, moves the fades along and passes the volume to the
 * channel. In WaitTime, StartTime and PauseTime a 0 means that no such time is running. The sound
 * itself is either a shared global one, saved by name, or the source's own, saved with its
 * settings.
 */
#include "engine/scene/sound_source.h"

#include "engine/base/clock.h"
#include "engine/base/errors.h"
#include "engine/base/paths.h"
#include "engine/services/mouse.h"
#include "engine/services/settings.h"
#include "engine/data/blockfile.h"
#include "engine/data/blockpath.h"
#include "engine/data/numtext.h"
#include "engine/data/textsplit.h"
#include "engine/scene/screen_list.h"
#include "platform/gfx/gfx.h"
#include "core/reflect.h"
#include "engine/services/services_state.h"

namespace eg {

const ClassInfo* TAppSoundSource::GetClass() const { return FindClass("TAppSoundSource"); }

std::string TAppSoundSource::GetFlagsString() {
    return std::to_string(isEnabled) + " " + std::to_string(isAutoPlay) + " " + std::to_string(isLoadedOnDemand);
}

// The order is that of GetFlagsString: "1 0 1" means enabled, no auto play, loaded on demand. A
// shorter text leaves the remaining flags unchanged.
int TAppSoundSource::SetFlagsFromString(const std::string& text) {
    auto p = ExplodeText(text, " ");
    if (p.size() > 0) isEnabled = TextToInt(p[0]);
    if (p.size() > 1) isAutoPlay = TextToInt(p[1]);
    if (p.size() > 2) isLoadedOnDemand = TextToInt(p[2]);
    return 0;
}

// Four factors are multiplied: the global setting, the sound's own volume, the level from
// SetVolume and the fade factor. For example 0.5 * 0.8 * 1 * 0.5 gives 0.2.
float TAppSoundSource::CountVolume() {
    float asset = Sound ? Sound->Volume : 1.0f;
    return servicesState.SoundVolume * asset * CurrVolume * Volume;
}

// Callers must have checked Sound and its Snd. The volume is set here, before they resume the
// channel, so the sound does not begin at another level.
void TAppSoundSource::Cue() {
    Channel = CueOnMixer(Sound->Snd);
    if (Channel) Channel->SetVolume(CountVolume());
}

// More than a test: a sound loaded on demand is loaded here on first use, and the answer is 0 if
// that fails.
int TAppSoundSource::isLegitimate() {
    if (!Sound) return 0;
    if (Sound->Snd) return 1;
    if (!isLoadedOnDemand) return 0;
    Sound->Load();
    return Sound->Snd ? 1 : 0;
}

int TAppSoundSource::isPlaying() {
    if (!Sound || !Sound->Snd || !Channel) return 0;
    // A sound still waiting for its delayed start counts as playing.
    return Channel->Playing() || WaitTime != 0 ? 1 : 0;
}

int TAppSoundSource::PlayNow() {
    if (!Sound) return 0;
    if (!Sound->Snd) {
        if (isLoadedOnDemand) Sound->Load();
        if (!Sound->Snd) return 0;
    }
    WaitTime = 0;
    StartTime = 0;
    // The old channel has to be stopped before Cue replaces the handle to it.
    StopPlay();
    State = STATE_PLAIN;
    Cue();
    if (Channel) Channel->Resume();
    return 1;
}

int TAppSoundSource::StartPlay(int delay) {
    if (delay == 0) return PlayNow();
    if (!isLegitimate()) return 0;
    // The channel is cued below but not resumed; OnUpdate does that once the clock has passed this
    // time. Called at 5000 with a delay of 300, it waits until after 5300.
    WaitTime = AppMilliSecs() + delay;
    State = STATE_PLAIN;
    StartTime = 0;
    StopPlay();
    Cue();
    return 1;
}

int TAppSoundSource::StartPlayRaising(int delay) {
    // Without a rise time this is a plain start, which also keeps OnUpdate from dividing by a zero
    // StartingTime.
    if (StartingTime == 0) return StartPlay(delay);
    if (!isLegitimate()) return 0;
    WaitTime = delay != 0 ? AppMilliSecs() + delay : 0;
    StopPlay();
    // Set after StopPlay, which resets State to plain, while Volume must be set before Cue, which
    // reads it.
    State = STATE_RAISING;
    StartTime = AppMilliSecs();
    Volume = AutoStartVolume;
    Cue();
    if (delay == 0) {
        if (Channel) Channel->Resume();
        mPrint("GO");
    }
    return 1;
}

// Only marks the start of the fade; OnUpdate lowers the volume and stops the channel at the end.
// With no fade time the sound stops at once.
int TAppSoundSource::StartHiding() {
    if (EndingTime == 0) return StopPlay();
    if (!isLegitimate()) return 0;
    StartTime = AppMilliSecs();
    State = STATE_HIDING;
    return 1;
}

// WaitTime is left alone, which lets StartPlay set it before calling this. Without a channel,
// OnUpdate and isPlaying ignore it.
int TAppSoundSource::StopPlay() {
    if (Channel && Channel->Playing()) Channel->Stop();
    Channel = nullptr;
    State = STATE_PLAIN;
    return 0;
}

int TAppSoundSource::OnUpdate() {
    if (!Channel || PauseTime != 0) return 0;
    int now = AppMilliSecs();
    if (WaitTime != 0) {
        if (now <= WaitTime) return 0;
        Channel->Resume();
        WaitTime = 0;
        // A fade-in begins when the sound is heard, not when it was requested, so its clock
        // restarts here. A plain start has StartTime 0 and keeps it.
        if (StartTime != 0) StartTime = now;
    }
    if (!Channel->Playing()) return 0;
    if (State == STATE_RAISING) {
        if (now > StartTime + StartingTime) {
            State = STATE_PLAIN;
            Volume = 1.0f;
        } else {
            // Straight line from AutoStartVolume to 1: with 0.2 and a StartingTime of 1000, the
            // factor after 500 ms is 0.2 + 0.8 * 0.5 = 0.6.
            Volume = AutoStartVolume + (1.0f - AutoStartVolume) * static_cast<float>(now - StartTime) /
                                           static_cast<float>(StartingTime);
        }
    } else if (State == STATE_HIDING) {
        if (now < StartTime + EndingTime) {
            // Straight line from 1 to AutoEndVolume: with 0.2 and an EndingTime of 1000, the
            // factor after 250 ms is 1 - 0.8 * 0.25 = 0.8.
            Volume = 1.0f + (AutoEndVolume - 1.0f) * static_cast<float>(now - StartTime) /
                                static_cast<float>(EndingTime);
        } else {
            State = STATE_PLAIN;
            StopPlay();
            // StopPlay has cleared Channel, so the volume call below must not be reached.
            return 0;
        }
    }
    Channel->SetVolume(CountVolume());
    if (!Channel->Playing()) StopPlay();
    return 0;
}

// Works as a toggle: a second call resumes. isChannelPaused records whether a channel was paused
// here, so that ResumePlay restarts only such a one.
int TAppSoundSource::PausePlay() {
    if (PauseTime != 0) return ResumePlay();
    PauseTime = AppMilliSecs();
    isChannelPaused = 0;
    if (isPlaying()) {
        Channel->Pause();
        isChannelPaused = 1;
    }
    return 0;
}

int TAppSoundSource::ResumePlay() {
    if (PauseTime != 0) {
        // Pending times move on by the length of the pause, so waits and fades continue where they
        // stopped. Paused at 2000 with WaitTime 2500 and resumed at 6000, WaitTime becomes 6500
        // and 500 ms are still left.
        int away = AppMilliSecs() - PauseTime;
        if (WaitTime != 0) WaitTime += away;
        if (StartTime != 0) StartTime += away;
    }
    PauseTime = 0;
    // A channel still waiting for its delayed start stays paused until the update starts it.
    if (Channel && isChannelPaused && WaitTime == 0) Channel->Resume();
    isChannelPaused = 0;
    return 0;
}

// The channel gets the new level at the next OnUpdate that reaches it while playing, or at the
// next Cue.
int TAppSoundSource::SetVolume(float volume) {
    CurrVolume = volume;
    return 0;
}
int TAppSoundSource::SetStartVolume(float volume) {
    AutoStartVolume = volume;
    return 0;
}
int TAppSoundSource::SetEndVolume(float volume) {
    AutoEndVolume = volume;
    return 0;
}

int TAppSoundSource::Reload() {
    if (Sound && !Sound->isLoaded) Sound->Load();
    return 0;
}

// The start and end volumes are fade factors between 0 and 1, so they are kept as floats.
int TAppSoundSource::SaveOwn(const Ref<TBlockFile>& block) {
    if (!block) return 0;
    AddFloatToBlock(block, "AutoVolume", AutoStartVolume, 0);
    AddFloatToBlock(block, "AutoVolume", AutoEndVolume, 1);
    AddIntToBlock(block, "AutoTime", StartingTime, 0);
    AddIntToBlock(block, "AutoTime", EndingTime, 1);
    AddIntToBlock(block, "PlayDelay", PlayDelay);
    if (Sound) {
        AddIntToBlock(block, "SoundIsGlobal", SoundisGlobal);
        // A global sound is only referred to by name; volume and looping are written just for the
        // source's own sound.
        if (SoundisGlobal) {
            AddStringToBlock(block, "Name", Sound->Name);
        } else {
            AddStringToBlock(block, "Url", ConvertPathBack(Sound->Url));
            AddFloatToBlock(block, "Volume", Sound->Volume);
            AddIntToBlock(block, "Looped", Sound->isLooped);
        }
    }
    if (isLoadedOnDemand) Reload();
    return 0;
}

int TAppSoundSource::LoadOwn(const Ref<TBlockFile>& block) {
    if (!block) return 0;
    AutoStartVolume = GetBfFloat(block, "AutoVolume", 0);
    AutoEndVolume = GetBfFloat(block, "AutoVolume", 1);
    // A missing entry keeps both times as they were, and an entry with one value sets only
    // StartingTime.
    if (auto t = GetBlockEntryNO_NEW(block, "AutoTime")) {
        StartingTime = t->GetInt(0);
        if (t->GetSize() > 1) EndingTime = t->GetInt(1);
    }
    PlayDelay = GetBFInt(block, "PlayDelay");
    if (GetBFInt(block, "SoundIsGlobal") != 0) {
        SoundisGlobal = 1;
        Sound = GetGlobalAppSound(GetBFString(block, "Name"));
        return 0;
    }
    SoundisGlobal = 0;
    auto own = New<TAppSound>();
    own->Url = ConvertPath(GetBFString(block, "Url"));
    own->Volume = GetBfFloat(block, "Volume");
    own->isLooped = GetBFInt(block, "Looped");
    Sound = own;
    // isLoadedOnDemand must already be set when this runs. An on-demand sound is not handed to the
    // loader; the start methods load it when needed.
    if (!isLoadedOnDemand) ScreenList::AddGlobalAsset(own);
    return 0;
}

Ref<TGameObject> TAppSoundSource::Instantiate() { return New<TAppSoundSource>(); }

int TAppSoundSource::CopyOwn(const Ref<TGameObject>& target) {
    if (auto s = Cast<TAppSoundSource>(target)) CopySoundData(*s);
    return 0;
}

int TAppSoundSource::CopySoundData(TAppSoundSource& target) {
    // A global sound stays shared between the copies, while an own sound is duplicated so that
    // each source has its own object.
    if (SoundisGlobal) target.Sound = Sound;
    else target.Sound = Sound ? Sound->Copy() : nullptr;
    target.SoundisGlobal = SoundisGlobal;
    target.isAutoPlay = isAutoPlay;
    target.isLoadedOnDemand = isLoadedOnDemand;
    target.AutoStartVolume = AutoStartVolume;
    target.AutoEndVolume = AutoEndVolume;
    target.StartingTime = StartingTime;
    target.EndingTime = EndingTime;
    return 0;
}

int TAppSoundSource::EDITOR_Draw() {
    SetRotation(0);
    SetAlpha(1);
    SetScale(1, 1);
    SetBlend(ALPHABLEND);
    SetColor(150, 150, 150);
    // Three nested rectangles, each inset by one pixel, leave a thin black line inside a grey
    // border.
    DrawRect(x, y, 64, 64);
    SetColor(0, 0, 0);
    DrawRect(x + 1, y + 1, 62, 62);
    SetColor(150, 150, 150);
    DrawRect(x + 2, y + 2, 60, 60);
    DrawDebugText("SND", static_cast<int>(x + 6), static_cast<int>(y + 20));
    return 0;
}

void RegisterSoundSourceClass() {
    // GetClass finds the class by this name, so the two strings must stay the same.
    ClassInfo& c = RegisterClassOf<TAppSoundSource>("TAppSoundSource", "TGameObject");
    EG_FIELD(c, TAppSoundSource, Sound);
    EG_FIELD(c, TAppSoundSource, SoundisGlobal);
    EG_FIELD(c, TAppSoundSource, isAutoPlay);
    EG_FIELD(c, TAppSoundSource, isLoadedOnDemand);
    EG_FIELD(c, TAppSoundSource, AutoStartVolume);
    EG_FIELD(c, TAppSoundSource, AutoEndVolume);
    EG_FIELD(c, TAppSoundSource, StartingTime);
    EG_FIELD(c, TAppSoundSource, EndingTime);
    EG_FIELD(c, TAppSoundSource, PlayDelay);
    EG_FIELD(c, TAppSoundSource, StartTime);
    EG_FIELD(c, TAppSoundSource, EndTime);
    EG_FIELD(c, TAppSoundSource, CurrVolume);
    EG_FIELD(c, TAppSoundSource, Volume);
    EG_FIELD(c, TAppSoundSource, State);
    EG_FIELD(c, TAppSoundSource, WaitTime);
    EG_FIELD(c, TAppSoundSource, PauseTime);
    EG_FIELD(c, TAppSoundSource, isChannelPaused);
}

}  // namespace eg
