#include "platform/gui/App.h"
#include "shell/VelmarApp.h"

// The program's one application object.
CVelmarApp theApp;

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
