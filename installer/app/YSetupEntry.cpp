// The process entry of `setup` (built into the program only, not into the installer library).
#include "installer/app/YSetupApplication.h"

int main(int argc, char** argv)
{
    return YSetupMain(argc, argv);
}
