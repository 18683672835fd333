// Tests of the edit controller bases of our VST 3 kit.
#include "platform/vst3/EditController.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// Checks the VST 3 edit controller base through a small subclass with one continuous and one
// stepped parameter. The parameters are added in the constructor, so only the test of the
// context's lifetime needs initialize and terminate. Objects are reference counted and start with
// one reference, which each test gives back with release.
class Controller : public EditControllerEx1
{
public:
    Controller()
    {
        // The ids 3 and 7 differ from the indexes 0 and 1, so code that mixes the two up fails. A
        // step count of 0 means continuous; 2 means three positions.
        parameters.addParameter(u"Gain", u"dB", 0, 0.25, kCanAutomate, 3);
        parameters.addParameter(u"Mode", nullptr, 2, 0.0, kCanAutomate, 7);
    }
    using EditController::parameters;
};
} // namespace

TEST(EditControllerTest, ASecondInitializeIsRefusedAndTerminateLetsTheContextGo)
{
    auto* context = new FObject();
    auto* controller = new Controller();
    EXPECT_EQ(kResultOk, controller->initialize(static_cast<FUnknown*>(context)));
    // One reference belongs to the test and one to the controller. The refused second initialize
    // must not add a third, or the count would not be back at 1 after terminate.
    EXPECT_EQ(2u, context->getRefCount());
    EXPECT_EQ(kResultFalse, controller->initialize(static_cast<FUnknown*>(context)));
    EXPECT_EQ(kResultOk, controller->terminate());
    EXPECT_EQ(1u, context->getRefCount());
    controller->release();
    context->release();
}

TEST(EditControllerTest, ParametersAnswerByIndexAndId)
{
    auto* controller = new Controller();
    EXPECT_EQ(2, controller->getParameterCount());
    ParameterInfo info{};
    ASSERT_EQ(kResultOk, controller->getParameterInfo(1, info));
    EXPECT_EQ(7u, info.id);
    EXPECT_EQ(std::u16string(u"Mode"), info.title);
    EXPECT_EQ(kResultFalse, controller->getParameterInfo(2, info));
    EXPECT_EQ(0.25, controller->getParamNormalized(3));
    // A value out of range is accepted and limited, so 2.0 is stored as 1.0. An unknown id is
    // refused instead and reads as 0.0.
    EXPECT_EQ(kResultOk, controller->setParamNormalized(3, 2.0));
    EXPECT_EQ(1.0, controller->getParamNormalized(3));
    EXPECT_EQ(kResultFalse, controller->setParamNormalized(4, 0.5));
    EXPECT_EQ(0.0, controller->getParamNormalized(4));
    struct Case
    {
        // Two steps split 0 to 1 into three equal ranges: 0.34 * 3 = 1.02 gives 1, and 0.99 * 3 =
        // 2.97 gives 2. The end 1.0 would give 3 and is held at 2. Backwards, position 1 of 2 is
        // 0.5.
        double normalized, plain;
    } steps[] = {{0.0, 0.0}, {0.34, 1.0}, {0.99, 2.0}, {1.0, 2.0}};
    for (const Case& c : steps)
        EXPECT_EQ(c.plain, controller->normalizedParamToPlain(7, c.normalized)) << c.normalized;
    EXPECT_EQ(0.5, controller->plainParamToNormalized(7, 1.0));
    // With no parameter to convert by, the value comes back unchanged.
    EXPECT_EQ(0.3, controller->normalizedParamToPlain(99, 0.3));
    controller->release();
}

TEST(EditControllerTest, NumberTextsIgnoreTheHostsLocale)
{
    // This locale writes a decimal comma, so a conversion that followed it would give "0,5000" and
    // stop reading "0.75" at the point.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no comma locale";
    auto* controller = new Controller();
    String128 text;
    ASSERT_EQ(kResultOk, controller->getParamStringByValue(3, 0.5, text));
    EXPECT_EQ(std::u16string(u"0.5000"), text);
    ParamValue value = 0.0;
    char16 typed[] = u"0.75";
    ASSERT_EQ(kResultOk, controller->getParamValueByString(3, typed, value));
    EXPECT_EQ(0.75, value);
    char16 junk[] = u"loud";
    EXPECT_EQ(kResultFalse, controller->getParamValueByString(3, junk, value));
    // The locale belongs to the whole process, so tests that run later would otherwise inherit the
    // comma.
    std::setlocale(LC_NUMERIC, "C");
    controller->release();
}

TEST(EditControllerTest, InterfacesAndUnitsAnswerAsAControllerWithoutUnits)
{
    auto* controller = new Controller();
    const Uid* known[] = {&FUnknown::iid,        &IPluginBase::iid,      &IConnectionPoint::iid,
                          &IEditController::iid, &IEditController2::iid, &IUnitInfo::iid};
    for (const Uid* iid : known)
    {
        void* obj = nullptr;
        ASSERT_EQ(kResultOk, controller->queryInterface(iid->bytes, &obj));
        // Every successful query adds a reference. Giving it back here is what lets the count be 1
        // at the end of the test.
        static_cast<FUnknown*>(obj)->release();
    }
    // Starts as a non-null value, so the null found afterwards proves that the refused query
    // cleared it.
    void* obj = reinterpret_cast<void*>(1);
    EXPECT_EQ(kNoInterface, controller->queryInterface(IComponent::iid.bytes, &obj));
    EXPECT_EQ(nullptr, obj);
    EXPECT_EQ(0, controller->getUnitCount());
    EXPECT_EQ(kRootUnitId, controller->getSelectedUnit());
    EXPECT_EQ(kResultFalse, controller->openAboutBox(0));
    EXPECT_EQ(kResultFalse, controller->setKnobMode(3));
    EXPECT_TRUE(controller->isTypeOf("EditController"));
    EXPECT_EQ(1u, controller->getRefCount());
    controller->release();
}
