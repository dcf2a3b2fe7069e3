#pragma once
// One display setting of "Graphics.ini": a window or full-screen size with its origin and aspect
// option.
#include <array>
#include <string>

#include "core/object.h"

namespace eg {

class TBlockFile;

// One display setting.
class TGraphicsSettings : public Object {
public:
    int Width = 0;
    int Height = 0;
    int OriginX = 0;
    int OriginY = 0;
    std::string VRO;  // aspect option name
    int StretchOptionAvailable = 1;

    const ClassInfo* GetClass() const override;
    // Fills the setting from a block; a zero size ends the program after a system notice.
    virtual int Load(const Ref<TBlockFile>& block);
    // The aspect mode number of VRO; an unknown name ends the program after a system notice.
    virtual int GetVROInt();
};

// [from "StretchedOptionOn", from "StretchedOptionOFf"]
using TGraphicsSettingsPair = std::array<Ref<TGraphicsSettings>, 2>;

}  // namespace eg
