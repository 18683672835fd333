// yqhost: the project's own test host for the plug-in library's VST 2 and VST 3 faces.
#include "tools/host/YHostCheck.h"
#include "tools/host/YHostEditor.h"
#include "tools/host/YHostInstances.h"
#include "tools/host/YHostRender.h"

#include <cstdlib>
#include <string>

// Picks a YHost command by the first argument and the argument count, and returns that command's
// result as the exit code. The numbers for instances and sweep are parsed and range-checked here,
// while render gets its arguments unparsed. A check, editor, instances or sweep with the wrong
// argument count falls through to the usage text, as an unknown word does.
int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "--help" || command == "-h" || command == "help")
        return YHost::PrintHelp();
    if (command == "check" && argc == 4)
        return YHost::Check(argv[2], argv[3]);
    if (command == "editor" && argc >= 4 && argc <= 7)
    {
        std::string folder = "build/screenshots";
        std::string windowManager;
        for (int i = 4; i < argc; ++i)
        {
            // The ++i consumes the option's value, so the loop doesn't take it for a folder.
            if (std::string(argv[i]) == "--window-manager" && i + 1 < argc)
                windowManager = argv[++i];
            else if (i == 4)
                folder = argv[i];
            else
                return YHost::PrintUsage();
        }
        return YHost::EditorCommand(argv[2], argv[3], folder, windowManager);
    }
    if (command == "render")
        return YHost::RenderCommand(argc - 1, argv + 1);
    if (command == "instances" && argc >= 3 && argc <= 5)
    {
        const int count = argc >= 4 ? std::atoi(argv[3]) : 32;
        const double seconds = argc == 5 ? std::atof(argv[4]) : 3.0;
        // Text that is no number becomes 0 and fails the lower bounds; the negated test also turns
        // away NaN.
        if (count < 1 || count > 256 || !(seconds >= 0.1 && seconds <= 600.0))
            return YHost::PrintUsage();
        return YHost::Instances(argv[2], count, seconds);
    }
    if (command == "sweep" && (argc == 5 || argc == 6))
    {
        const double seconds = argc == 6 ? std::atof(argv[5]) : 10.0;
        if (!(seconds > 0.0 && seconds <= 600.0))
            return YHost::PrintUsage();
        return YHost::Sweep(argv[2], argv[3], argv[4], seconds);
    }
    return YHost::PrintUsage();
}
