#include "engine/values/values.h"

namespace eg {

namespace {
template <class C> void Fields(ClassInfo& c, std::initializer_list<std::pair<const char*, float C::*>> floats) {
    for (auto& [name, m] : floats) ReflectField(c, name, m);
}
}  // namespace

void RegisterValuesClasses() {
    if (FindClass("TDim")) return;
    {
        ClassInfo& c = RegisterClassOf<TDim>("TDim", "");
        Fields<TDim>(c, {{"x", &TDim::x}, {"y", &TDim::y}, {"w", &TDim::w}, {"h", &TDim::h}, {"x1", &TDim::x1},
                         {"y1", &TDim::y1}, {"x2", &TDim::x2}, {"y2", &TDim::y2}, {"position", &TDim::position}});
        ReflectField(c, "isBezier", &TDim::isBezier);
        ReflectField(c, "isSplaszczenie", &TDim::isSplaszczenie);
    }
    {
        ClassInfo& c = RegisterClassOf<TTFR>("TTFR", "");
        Fields<TTFR>(c, {{"sx", &TTFR::sx}, {"sy", &TTFR::sy}, {"mx1", &TTFR::mx1}, {"my1", &TTFR::my1},
                         {"mx2", &TTFR::mx2}, {"my2", &TTFR::my2}, {"mrot1", &TTFR::mrot1}, {"mrot2", &TTFR::mrot2},
                         {"Rotation", &TTFR::Rotation}, {"Position", &TTFR::Position}});
        ReflectField(c, "isSplaszczenie", &TTFR::isSplaszczenie);
        ReflectField(c, "isBezier", &TTFR::isBezier);
    }
    {
        ClassInfo& c = RegisterClassOf<TRGB>("TRGB", "");
        ReflectField(c, "r", &TRGB::r);
        ReflectField(c, "g", &TRGB::g);
        ReflectField(c, "b", &TRGB::b);
        ReflectField(c, "a", &TRGB::a);
        ReflectField(c, "position", &TRGB::position);
        ReflectField(c, "Index", &TRGB::Index);
    }
    RegisterClassOf<TTrack>("TTrack", "");
    ReflectField(RegisterClassOf<TTransform>("TTransform", ""), "position", &TTransform::position);
    ReflectField(RegisterClassOf<TGradient>("TGradient", ""), "Position", &TGradient::Position);
    {
        ClassInfo& c = RegisterClassOf<TContValStat>("TContValStat", "");
        Fields<TContValStat>(c, {{"Value", &TContValStat::Value}, {"Pos", &TContValStat::Pos},
                                 {"Mod1", &TContValStat::Mod1}, {"Mod2", &TContValStat::Mod2}});
        ReflectField(c, "isBezier", &TContValStat::isBezier);
    }
    RegisterClassOf<TAppController>("TAppController", "");
    {
        ClassInfo& c = RegisterClassOf<TAppVar>("TAppVar", "");
        ReflectField(c, "Id", &TAppVar::Id);
        ReflectField(c, "Name", &TAppVar::Name);
        Fields<TAppVar>(c, {{"p", &TAppVar::p}, {"dp", &TAppVar::dp}, {"speedInc", &TAppVar::speedInc},
                            {"speedDec", &TAppVar::speedDec}, {"ValueOnPrepare", &TAppVar::ValueOnPrepare},
                            {"MinVal", &TAppVar::MinVal}, {"MaxVal", &TAppVar::MaxVal}});
        for (auto [name, m] : std::initializer_list<std::pair<const char*, int TAppVar::*>>{
                 {"isValueSaved", &TAppVar::isValueSaved}, {"isSwitcher", &TAppVar::isSwitcher},
                 {"isSwitcherMinus", &TAppVar::isSwitcherMinus}, {"isValuedOnPrepare", &TAppVar::isValuedOnPrepare},
                 {"isValueSinusoided", &TAppVar::isValueSinusoided},
                 {"isValueCosinusoided", &TAppVar::isValueCosinusoided}, {"PointerType", &TAppVar::PointerType}})
            ReflectField(c, name, m);
    }
    {
        ClassInfo& c = RegisterClassOf<TAppAnim>("TAppAnim", "");
        ReflectField(c, "Id", &TAppAnim::Id);
        ReflectField(c, "Name", &TAppAnim::Name);
        ReflectField(c, "StandardPlayTime", &TAppAnim::StandardPlayTime);
    }
    {
        ClassInfo& c = RegisterClassOf<TRasterAnimFrame>("TRasterAnimFrame", "");
        ReflectField(c, "ImageIndex", &TRasterAnimFrame::ImageIndex);
        ReflectField(c, "FrameTime", &TRasterAnimFrame::FrameTime);
        ReflectField(c, "DrawDir", &TRasterAnimFrame::DrawDir);
    }
    {
        ClassInfo& c = RegisterClassOf<TRasterAnim>("TRasterAnim", "");
        ReflectField(c, "Id", &TRasterAnim::Id);
        ReflectField(c, "Name", &TRasterAnim::Name);
    }
}

}  // namespace eg
