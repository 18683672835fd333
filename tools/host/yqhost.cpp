// yqhost: the project's own test host for the plug-in library's VST 2 and VST 3 faces.
#include "tools/host/YHostCheck.h"
#include "tools/host/YHostRender.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
int Usage()
{
    std::fprintf(stderr, "usage: yqhost check LIBRARY.so BUNDLE.vst3\n"
                         "       yqhost render LIBRARY.so BUNDLE.vst3 OUTPUT-FOLDER [SECONDS]\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return Usage();
    const std::string command = argv[1];
    if (command == "check" && argc == 4)
        return YHost::Check(argv[2], argv[3]);
    if (command == "render" && (argc == 5 || argc == 6))
    {
        const double seconds = argc == 6 ? std::atof(argv[5]) : 10.0;
        if (!(seconds > 0.0 && seconds <= 600.0))
            return Usage();
        return YHost::Render(argv[2], argv[3], argv[4], seconds);
    }
    return Usage();
}
