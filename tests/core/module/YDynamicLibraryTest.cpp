// Tests of YDynamicLibrary: an empty handle, a library that is not a framework library, a bound module.
#include "core/module/YDynamicLibrary.h"

#include "core/YException.h"
#include "core/module/YModule.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// zlib: loaded by every process of this project, and certainly not a framework library.
constexpr const char kPlainLibrary[] = "libz.so.1";

// The service is registered in the constructor, so the table is ready as soon as the object
// exists. Echo reads an int through an untyped pointer, so a caller must pass the address of a
// live int.
class EchoModule : public YModule
{
public:
    EchoModule() { AddService("Echo", static_cast<ServiceFunction>(&EchoModule::Echo)); }
    int Echo(void* data) { return *static_cast<int*>(data); }
};

// Runs the body and returns the message of a YException as UTF-8, or an empty string when nothing
// is thrown. The code is written only on a throw, so callers preset it. Other exception types pass
// through and fail the test.
template <typename TBody>
std::string MessageOf(TBody&& body, int32_t* code = nullptr)
{
    try
    {
        body();
    }
    catch (const YException& e)
    {
        if (code != nullptr)
            *code = e.code;
        YCHARBuffer text = e.message.ToUTF8(false);
        return std::string(text.GetData(), size_t(text.GetSize()));
    }
    return std::string();
}
} // namespace

TEST(YDynamicLibraryTest, EmptyHandleRefusesEveryOperation)
{
    YDynamicLibrary library;
    // A path alone does not make the handle loaded.
    library.Path = "/nowhere/lib.so";
    EXPECT_FALSE(library.IsLoaded());
    const std::string message = "Dynamic link library has not been loaded.";
    EXPECT_EQ(MessageOf([&] { library.CheckLoaded(); }), message);
    EXPECT_EQ(MessageOf([&] { library.GetProcAddress("zlibVersion"); }), message);
    EXPECT_EQ(MessageOf([&] { library.AccessService("Echo", nullptr); }), message);
}

TEST(YDynamicLibraryTest, PlainLibraryGivesSymbolsButNoServices)
{
    YDynamicLibrary library;
    library.Load(kPlainLibrary);
    ASSERT_TRUE(library.IsLoaded());
    EXPECT_EQ(library.Path, YString(kPlainLibrary));
    EXPECT_NE(library.GetProcAddress("zlibVersion"), nullptr);
    // A missing symbol gives null rather than an exception.
    EXPECT_EQ(library.GetProcAddress("YLibraryDLLInitialize"), nullptr);
    EXPECT_EQ(MessageOf([&] { library.AccessService("Echo", nullptr); }),
              "The library does not support Vornaxis service access.");

    // The hand-over finds no entry: the library keeps no module.
    YModule loader;
    loader.DLLLoaded(library);
    EXPECT_EQ(library.GetLibraryModule(), nullptr);
}

TEST(YDynamicLibraryTest, BoundModuleAnswersServices)
{
    EchoModule module;
    YDynamicLibrary library;
    library.Load(kPlainLibrary);
    // The module is declared before the library, so it outlives the handle that points to it.
    library.SetLibraryModule(&module);
    int value = 5;
    // The name matches "Echo" whatever its letter case, and an unknown name gives -1.
    EXPECT_EQ(library.AccessService("ECHO", &value), 5);
    EXPECT_EQ(library.AccessService("Other", &value), -1);
    // Unloading also drops the bound module pointer.
    library.Unload();
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(library.GetLibraryModule(), nullptr);
}

TEST(YDynamicLibraryTest, MissingLibraryFailsToLoad)
{
    YDynamicLibrary library;
    int32_t code = 0;
    const std::string message = MessageOf([&] { library.Load("/nowhere/libmissing.so"); }, &code);
    // Searching backwards from position 0 can match only at the start, so the text after this
    // prefix stays free.
    EXPECT_EQ(message.rfind("Could not load dynamic link library \"/nowhere/libmissing.so\".", 0), 0u)
        << message;
    EXPECT_EQ(code, 257);
    EXPECT_FALSE(library.IsLoaded());
}
