// YModule: the one module object of a framework library or program, and the hand-over record between
// framework modules.
#pragma once

#include "core/containers/YStringList.h"
#include "core/events/YEventTarget.h"
#include "core/module/YResourceArchive.h"
#include "text/streams/YStdFileStream.h"
#include "text/strings/YString.h"

#include <cstdint>

class YDynamicLibrary;
class YLock;
struct YMemoryFunctions;

// The record a framework module hands to a framework library it has loaded (YLibraryDLLInitialize):
// its memory-function table, its global framework lock and the path under which it opened the library.
struct YDLLInitializeParams
{
    YMemoryFunctions* Memory = nullptr;
    YLock* GlobalLock = nullptr;
    YString Path;
};

// Shows a text in a modal alert of the platform (installed by the window system).
using YMessageBoxHook = void (*)(const YString& text);

// The module of the loaded library or program: its path and display name, its resources, a table of
// named services that other framework libraries call, the program's arguments, a console stream and
// its documentation folder. Exactly one exists per library or program at a time (YGetModuleInstance);
// it is made by YEnsureModuleInstance or YLibraryDLLInitialize and deleted by YDestroyModuleInstance.
// Creation, Initialize and deletion run under the module lock; other members are used from the main
// thread. Derived modules (YWindowsModule, the library's Module, the installer's application) append
// their services and their start-up in Initialize.
class YModule : public YEventTarget
{
public:
    // A service: a member function of the module (or of a derived module, cast to this type) taking
    // the caller's data and returning an integer result.
    using ServiceFunction = int (YModule::*)(void* data);

    // One entry of the service table: the name (a static C string) and the member function.
    struct Service
    {
        const char* Name = nullptr;
        ServiceFunction Function = nullptr;
    };

    // The size of the service table.
    static constexpr int kMaxServices = 64;

    // Empty path and name, empty resources and arguments, a console on standard input and output,
    // documentation folder "Doc", no services.
    YModule();
    // Empties the encoding caches, deletes an installed translation dictionary, then the members, then
    // the event-target base (which detaches the module from every event).
    ~YModule() override;
    YModule(const YModule&) = delete;
    YModule& operator=(const YModule&) = delete;

    // Hands this module's memory table, global lock pointer and the library's Path to a framework library
    // just loaded: when the library exports "YLibraryDLLInitialize", calls it and keeps the module it
    // returns as the library's LibraryModule. Failures end quietly ("YModule::DLLLoaded").
    virtual void DLLLoaded(YDynamicLibrary& library);
    // Initialisation after construction, under the module lock: Path from the main bundle when empty,
    // the embedded resources, Name from Path when empty, and, when no embedded block was loaded, the
    // archive file "<Path without extension>.yrf" or "<Path>/Contents/Resources/<name>.yrf". Failures
    // end quietly ("YModule::Initialize"). Derived modules call it first in their own.
    virtual void Initialize();
    // The program's main flow; 0 in the base.
    virtual int32_t PerformMain();
    // Registers the plug-ins found under a path; nothing in the base.
    virtual void RegisterAllPlugins(const YString& path);

    // Runs a named service: "YRegisterAllPlugins" (any letter case) calls RegisterAllPlugins with the C
    // string in the second pointer-sized word of `data` (empty when data or the word is null) and
    // returns 0; otherwise the first entry of the service table whose name equals `name` ignoring ASCII
    // case is called with `data` and its result returned; -1 when none matches. Exceptions of the
    // service pass to the caller.
    int AccessService(const char* name, void* data);
    // Appends a service (name: a static C string). False, and nothing added, when the table is full.
    bool AddService(const char* name, ServiceFunction function);
    // Number of services in the table.
    int32_t GetServiceCount() const { return m_serviceCount; }
    const Service& GetService(int index) const { return m_services[index]; }

    // For programs after Initialize: PerformMain's result, or -1 when an exception ends it (any other
    // than YException is reported under "YModule::PerformMain_").
    int32_t PerformMain_();
    // Shows the text in the platform's modal alert; without one installed (no window system yet) the
    // text goes to the standard error output. Main thread.
    static void ShowMessage(const YString& text);
    // Installs the alert (null: none); returns the previous one.
    static YMessageBoxHook SetMessageBoxHook(YMessageBoxHook hook);

    // The main bundle of the binary that holds the framework: the binary found by the dynamic loader
    // (the library, or the program itself); when it lies in "<bundle>/Contents/<folder>/", the bundle
    // folder, otherwise the binary's own path. The empty text when the loader cannot tell.
    static YString GetMainBundlePath();
    // The bundle of a binary: "<bundle>" for "<bundle>/Contents/<folder>/<binary>", else the binary's
    // own path.
    static YString GetBundlePath(const YString& binaryPath);

    // --- Data folders and documentation (core/YModuleDataPaths.cpp) --------------------------------------

    // The user data folder (system folder 1) joined with `sub` (may be empty), made when missing. A
    // failure to make it ends quietly; the path is returned all the same.
    YString GetDataPath_User(const YString& sub);
    // The global data folder (system folder 0) joined with `sub`, made when missing (failures quiet).
    YString GetDataPath_Global(const YString& sub);
    // The user path of a data file (in the module's own sub-folder, named after Name, when
    // inModuleFolder). When nothing exists there, the global counterpart (a file or a whole folder) is
    // copied to it first, if it exists. Returns the user path in any case.
    YString GetDataPath_File_User(const YString& fileName, bool inModuleFolder);
    // The global counterpart: the global data folder (with the module's sub-folder when inModuleFolder)
    // joined with the file name.
    YString GetDataPath_File_Global(const YString& fileName, bool inModuleFolder);
    // The documentation text "<global data>/Data/<DocumentationFolder>/<name>.txt" read as 8-bit text
    // (zero bytes become line feeds, control characters other than tab and line feed dropped); the
    // empty text when the file is missing or cannot be read.
    YString LoadDocumentation(const YString& name);

    // The path of the library or program (filled by YLibraryDLLInitialize, a program's start-up, or
    // Initialize from the main bundle).
    YString Path;
    // Display name; Initialize sets the file name of Path without extension when it is empty.
    YString Name;
    // The module's resources: the embedded block, else the archive file next to the module.
    YResourceArchive Resources;
    // The program's command-line arguments without the program name (empty in a library).
    YStringList Arguments;
    // Standard input and output.
    YConsoleStream Console;
    // The folder of the documentation texts inside "<global data>/Data" ("Doc" by default).
    YString DocumentationFolder;

private:
    Service m_services[kMaxServices];
    int32_t m_serviceCount = 0;
};
