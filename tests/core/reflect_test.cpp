/*
 * Registers a small family of classes by hand and checks the reflection registry against them:
 * look-up by name, inherited fields and methods, new objects, conversion to and from text, and the
 * errors thrown. The registry is shared by the tests of the program, so one registration function
 * runs only once and the other is repeated on purpose. From a class the tests reach a field or
 * method description, and through that they read or change the object.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/reflect.h"

namespace eg {
namespace {

class RBase : public Object {
    EG_REFLECT(RBase)
    int count = 0;
    std::string title;
    void Bump() { ++count; }
};

class RItem : public Object {
    EG_REFLECT(RItem)
};

class RDerived : public RBase {
    EG_REFLECT(RDerived)
    float weight = 0;
    double precise = 0;
    // Registered as type "int", with the texts "0" and "1".
    bool flag = false;
    Ref<RItem> item;
    std::vector<int> numbers;
    std::vector<std::string> names;
    std::vector<Ref<RItem>> items;
    void Reset() { count = 0; }
};

class RPlain : public Object {};  // not reflected

class RNamed : public RBase {
    EG_REFLECT(RNamed)
    int lives = 3;
    std::vector<float> speeds;
    void Restart() { lives = 3; }
};

// Registers RNamed through the name-taking helpers; run more than once like any registration.
void RegisterNamedClass() {
    // Called after the fixture has registered RBase, so here the base is already known, unlike in
    // RegisterTestClasses.
    ClassInfo& c = RegisterClassOf<RNamed>("RNamed", "RBase");
    EG_FIELD(c, RNamed, lives);
    EG_FIELD(c, RNamed, speeds);
    EG_METHOD(c, RNamed, Restart);
}

// Registered derived-first, so the base link must be made when the base arrives.
void RegisterTestClasses() {
    // SetUp calls this before each test of the fixture, while the registry lives as long as the
    // process; the flag lets the registration through once.
    static bool done = false;
    if (done) return;
    done = true;
    // The base is spelled in another case than its own registration below, so the late link must
    // also ignore case.
    ClassInfo& d = RegisterClassOf<RDerived>("RDerived", "rbase");
    ReflectField(d, "Weight", &RDerived::weight);
    ReflectField(d, "precise", &RDerived::precise);
    ReflectField(d, "flag", &RDerived::flag);
    // RItem is registered last, so the type names "RItem" and "RItem[]" have to come out right
    // although the class is unknown at this point.
    ReflectField(d, "Item", &RDerived::item);
    ReflectField(d, "numbers", &RDerived::numbers);
    ReflectField(d, "names", &RDerived::names);
    ReflectField(d, "items", &RDerived::items);
    ReflectMethod(d, "Reset", &RDerived::Reset);
    ClassInfo& b = RegisterClassOf<RBase>("RBase", "");
    ReflectField(b, "count", &RBase::count);
    ReflectField(b, "title", &RBase::title);
    ReflectMethod(b, "Bump", &RBase::Bump);
    RegisterClassOf<RItem>("RItem", "");
}

class Reflect : public testing::Test {
protected:
    void SetUp() override { RegisterTestClasses(); }
};

TEST_F(Reflect, ClassesByNameWithBaseChainAndFactory) {
    const ClassInfo* d = FindClass("rderived");
    ASSERT_TRUE(d);
    EXPECT_EQ(d, FindClass("RDERIVED"));
    EXPECT_EQ(d->name, "RDerived");
    ASSERT_TRUE(d->base);
    EXPECT_EQ(d->base, FindClass("RBase"));
    EXPECT_TRUE(d->ExtendsClass(d->base));
    EXPECT_FALSE(d->base->ExtendsClass(d));
    EXPECT_EQ(RegisterClass("RDERIVED", "other").base, d->base);  // a second registration changes nothing
    EXPECT_FALSE(FindClass("Unknown"));

    Ref<Object> o = NewObjectOfClass("rDerived");
    // Stops the test on null, since the next lines use the object.
    ASSERT_TRUE(o);
    EXPECT_EQ(o->GetClass(), d);
    EXPECT_EQ(ClassOf(o.get()), d);
    EXPECT_EQ(o->ToString(), "RDerived");
    EXPECT_EQ(New<RPlain>()->ToString(), "RPlain");  // unregistered classes answer their C++ name
    EXPECT_FALSE(NewObjectOfClass("nothing"));
}

TEST_F(Reflect, FieldsBaseFirstWithTypeNames) {
    const ClassInfo* d = FindClass("RDerived");
    std::vector<std::pair<std::string, std::string>> got;
    for (const FieldInfo* f : d->Fields()) got.emplace_back(f->name, f->typeName);
    // The two fields of RBase stand before the seven of RDerived, although RDerived was registered
    // first. Names keep the spelling given at registration.
    const std::vector<std::pair<std::string, std::string>> want = {
        {"count", "int"}, {"title", "string"}, {"Weight", "float"}, {"precise", "double"}, {"flag", "int"},
        {"Item", "RItem"}, {"numbers", "int[]"}, {"names", "string[]"}, {"items", "RItem[]"}};
    EXPECT_EQ(got, want);
    // Compares addresses, not contents: both ways must lead to the same description. count and
    // title take positions 0 and 1, so Weight is at 2.
    EXPECT_EQ(d->FindField("WEIGHT"), d->Fields()[2]);
    EXPECT_EQ(d->FindField("Count"), d->Fields()[0]);
    EXPECT_EQ(d->FindField("items")->elementTypeName(), "RItem");
    EXPECT_FALSE(d->FindField("none"));
    // The classification key of saved values: the element type, upper-cased.
    std::vector<std::string> kinds;
    for (const FieldInfo* f : d->Fields()) kinds.push_back(f->kindName());
    // An array and a single value share a key: numbers is "int[]" and gives INT, just as count
    // does.
    EXPECT_EQ(kinds, (std::vector<std::string>{"INT", "STRING", "FLOAT", "DOUBLE", "INT", "RITEM", "INT", "STRING",
                                               "RITEM"}));
}

TEST_F(Reflect, ClassTestsBeforeAndAfterConstruction) {
    // Takes two class names and needs no object. A class extends itself, and an unknown name
    // answers false instead of throwing.
    EXPECT_TRUE(ClassExtends("rderived", "RBASE"));
    EXPECT_TRUE(ClassExtends("RBase", "rbase"));
    EXPECT_FALSE(ClassExtends("RBase", "RDerived"));
    EXPECT_FALSE(ClassExtends("Unknown", "RBase"));
    EXPECT_FALSE(ClassExtends("RItem", "RBase"));

    auto o = New<RDerived>();
    EXPECT_TRUE(IsInstanceOf(o.get(), "RBase"));
    EXPECT_FALSE(IsInstanceOf(o.get(), "RItem"));
    EXPECT_FALSE(IsInstanceOf(nullptr, "RBase"));
    EXPECT_FALSE(IsInstanceOf(New<RPlain>().get(), "RPlain"));  // unregistered: no class to test

    // Makes a separate object of the same registered class; for an unregistered class, as at the
    // end of this test, the answer is null.
    Ref<Object> same = NewObjectLike(*o);
    ASSERT_TRUE(same);
    EXPECT_NE(same, o);
    EXPECT_EQ(same->GetClass(), o->GetClass());
    EXPECT_TRUE(Cast<RDerived>(same));
    EXPECT_FALSE(NewObjectLike(*New<RPlain>()));
}

TEST_F(Reflect, TextsConvertToTheFieldType) {
    auto o = New<RDerived>();
    const ClassInfo* d = o->GetClass();
    struct Case { const char* field; const char* in; const char* out; };
    // Reading skips leading blanks and stops at the first character that does not fit, so "-12abc"
    // is -12 and "abc" is 0. A "$" starts hexadecimal, where ff is 15 * 16 + 15 = 255, and "%"
    // starts binary, where 101 is 4 + 1 = 5. Strings are kept as they are, blanks included.
    const Case cases[] = {
        {"count", "  42", "42"}, {"count", "-12abc", "-12"}, {"count", "$ff", "255"}, {"count", "%101", "5"},
        {"count", "abc", "0"}, {"weight", "1.5e2", "150.000000"}, {"weight", " -0.25x", "-0.250000000"},
        {"weight", "", "0.00000000"}, {"precise", "2.5", "2.50000000"}, {"flag", "1", "1"}, {"flag", "0", "0"},
        {"title", " keep blanks ", " keep blanks "},
    };
    // The rows work on one object in order, so the last row for a field decides what it holds
    // afterwards: weight ends with the empty text, which reads as 0.
    for (const Case& c : cases) {
        const FieldInfo& f = RequireField(*d, c.field);
        f.setText(*o, c.in);
        EXPECT_EQ(f.getText(*o), c.out) << c.field << " <- '" << c.in << "'";
    }
    EXPECT_EQ(o->weight, 0.0f);
    EXPECT_EQ(o->title, " keep blanks ");

    const FieldInfo& nums = RequireField(*d, "numbers");
    ASSERT_TRUE(nums.isArray());
    // The array is empty, so writing position 2 makes its length 3 and fills positions 0 and 1
    // with 0.
    nums.setElementText(*o, 2, "7");  // grows the array
    EXPECT_EQ(o->numbers, (std::vector<int>{0, 0, 7}));
    EXPECT_EQ(nums.arrayLength(*o), 3);
    EXPECT_EQ(nums.getElementText(*o, 2), "7");
    // Reading past the end answers an empty text, where writing there would grow the array.
    EXPECT_EQ(nums.getElementText(*o, 9), "");
    nums.setArrayLength(*o, 1);
    EXPECT_EQ(o->numbers.size(), 1u);
}

// Saved files hold real numbers in one plain decimal form whatever the locale.
TEST(RealNumbers, ReadAndWrittenInThePlainDecimalForm) {
    struct Case { const char* in; double value; };
    // An exponent without digits is ignored, so "1e" is 1, and "0x10" ends at the x and gives 0.
    // The words inf and nan are not numbers here, yet a value too large for a double becomes
    // infinity with its sign, and one too small becomes 0.
    const Case reads[] = {
        {"+2", 2.0}, {" .5", 0.5}, {"5.", 5.0}, {"1e", 1.0}, {"-1.5E+2x", -150.0}, {"0x10", 0.0},
        {"inf", 0.0}, {"nan", 0.0}, {".", 0.0}, {"1e400", HUGE_VAL}, {"-1e400", -HUGE_VAL}, {"1e-400", 0.0},
    };
    for (const Case& c : reads) EXPECT_EQ(reflect_detail::ParseReal(c.in), c.value) << c.in;
    struct Written { double value; const char* out; };
    // Nine significant digits, with trailing zeros kept: 1.5 has eight digits after the point,
    // while 0.1 has nine because its leading zero does not count. Large values take an exponent.
    const Written writes[] = {
        {1.5, "1.50000000"}, {0.1, "0.100000000"}, {-2.5e20, "-2.50000000e+20"}, {0.0, "0.00000000"},
    };
    for (const Written& w : writes) EXPECT_EQ(reflect_detail::FormatReal(w.value), w.out) << w.value;
}

TEST_F(Reflect, ObjectFieldsRefuseObjectsOfAnotherClass) {
    auto o = New<RDerived>();
    const ClassInfo* d = o->GetClass();
    const FieldInfo& item = RequireField(*d, "item");
    ASSERT_TRUE(item.isObject());
    auto it = New<RItem>();
    item.setObject(*o, it);
    EXPECT_EQ(item.getObject(*o), it);
    // The refusal comes before any change: the field still holds the earlier item. Null is
    // accepted and clears it.
    EXPECT_THROW(item.setObject(*o, New<RBase>()), ReflectionError);
    EXPECT_EQ(o->item, it);
    item.setObject(*o, nullptr);
    EXPECT_FALSE(o->item);

    const FieldInfo& items = RequireField(*d, "items");
    // Object arrays grow on writing as well: position 1 of an empty array gives length 2, with no
    // object at position 0.
    items.setElementObject(*o, 1, it);
    EXPECT_EQ(items.arrayLength(*o), 2);
    EXPECT_EQ(items.getElementObject(*o, 1), it);
    EXPECT_THROW(items.setElementObject(*o, 0, New<RBase>()), ReflectionError);

    // A field used on an object of another class is refused, not misread.
    auto b = New<RBase>();
    EXPECT_THROW(RequireField(*d, "weight").getText(*b), ReflectionError);
}

TEST_F(Reflect, HelpersRegisterUnderTheMemberNameAndOnlyOnce) {
    // The second call meets the class and its members already registered; the lists below would
    // show lives, speeds or Restart twice if it added them again.
    RegisterNamedClass();
    RegisterNamedClass();
    const ClassInfo* c = FindClass("RNamed");
    ASSERT_TRUE(c);
    std::vector<std::pair<std::string, std::string>> got;
    for (const FieldInfo* f : c->Fields()) got.emplace_back(f->name, f->typeName);
    const std::vector<std::pair<std::string, std::string>> want = {
        {"count", "int"}, {"title", "string"}, {"lives", "int"}, {"speeds", "float[]"}};
    EXPECT_EQ(got, want);
    std::vector<std::string> methods;
    for (const MethodInfo* m : c->Methods()) methods.push_back(m->name);
    // Methods run the other way round from fields: the class's own come first, then those of its
    // base.
    EXPECT_EQ(methods, (std::vector<std::string>{"Restart", "Bump"}));

    auto o = New<RNamed>();
    // lives starts at 3, so without this change the check would pass even if Restart were never
    // called.
    o->lives = 0;
    CallMethod(*o, "Restart");
    EXPECT_EQ(o->lives, 3);
    RequireField(*c, "lives").setText(*o, "7");
    EXPECT_EQ(o->lives, 7);
}

TEST_F(Reflect, MethodsAndLookUpErrors) {
    auto o = New<RDerived>();
    CallMethod(*o, "BUMP");  // inherited
    CallMethod(*o, "bump");
    EXPECT_EQ(o->count, 2);
    CallMethod(*o, "reset");
    EXPECT_EQ(o->count, 0);
    // Reset of the class itself and Bump of its base.
    EXPECT_EQ(o->GetClass()->Methods().size(), 2u);

    struct Case { std::function<void()> act; const char* message; };
    // The messages give the name in upper case however it was asked for. A field added to an
    // unknown class gets the same text as a field that is not found, and it names the field, not
    // the class.
    const Case cases[] = {
        {[&] { CallMethod(*o, "Jump"); }, "No method 'JUMP' found!"},
        {[&] { RequireMethod(*o->GetClass(), "jump"); }, "No method 'JUMP' found!"},
        {[&] { RequireField(*o->GetClass(), "Height"); }, "Registering unknown field 'HEIGHT'!"},
        {[&] { FieldInfo f; f.name = "x"; AddField("NoSuchClass", f); }, "Registering unknown field 'X'!"},
    };
    for (const Case& c : cases) {
        try {
            c.act();
            // Reached only when nothing was thrown; without it a missing error would pass
            // unnoticed.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const ReflectionError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace eg
