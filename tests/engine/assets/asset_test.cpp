// The asset base: loading and freeing run the hooks only on a real change of state, and saved
// references make assets of their class.
#include <gtest/gtest.h>

#include "engine/assets/asset.h"
#include "core/reflect.h"

using namespace eg;

namespace {

class TCountedAsset : public TAppAsset {
    EG_REFLECT(TCountedAsset)
    int Flags = 0;
    std::string log;
    int OnLoad() override { log += "L"; return 0; }
    int OnFree() override { log += "F"; return 0; }
};

class Assets : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAssetClass();
        ClassInfo& c = RegisterClassOf<TCountedAsset>("TCountedAsset", "TAppAsset");
        EG_FIELD(c, TCountedAsset, Flags);
    }
};

TEST_F(Assets, LoadAndFreeRunTheirHooksOnlyOnARealChange) {
    struct Case {
        const char* steps;  // l load, f free
        int freeable;
        const char* log;
        int loaded;
    } cases[] = {
        {"ll", 1, "L", 1},     // a second load does nothing
        {"fl", 1, "FL", 1},    // freeing an unloaded asset still runs its hook
        {"lfl", 1, "LFL", 1},  // loaded again after a free
        {"lf", 0, "L", 1},     // not freeable: free changes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        auto a = New<TCountedAsset>();
        a->isFreeable = c.freeable;
        for (const char* s = c.steps; *s; ++s) *s == 'l' ? a->Load() : a->Free();
        EXPECT_EQ(a->log, c.log);
        EXPECT_EQ(a->isLoaded, c.loaded);
    }
}

Ref<TAppAsset> MakerOf(const std::string& url, int flags) {
    auto a = New<TCountedAsset>();
    a->Url = "made:" + url;
    a->Flags = flags + 100;
    return a;
}

TEST_F(Assets, SavedReferencesMakeAssetsOfTheirClass) {
    auto a = Cast<TCountedAsset>(MakeAssetOfClass("tcountedasset", "gfx/a.png", 6));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Url, "gfx/a.png");
    EXPECT_EQ(a->Flags, 6);
    EXPECT_EQ(a->isLoaded, 0);
    EXPECT_FALSE(MakeAssetOfClass("TAppAssetMissing", "x", 0));
    EXPECT_FALSE(FindClass("TAppAsset")->FindField("nothing"));
    EXPECT_EQ(FindClass("TCountedAsset")->FindField("url")->typeName, "string");

    SetAssetMaker("TCountedAsset", &MakerOf);
    auto b = Cast<TCountedAsset>(MakeAssetOfClass("TCountedAsset", "b.png", 1));
    SetAssetMaker("TCountedAsset", nullptr);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Url, "made:b.png");
    EXPECT_EQ(b->Flags, 101);
}

}  // namespace
