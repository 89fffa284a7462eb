/*
 * Passes the command line to CBramblewayApp::main and returns its result.
 */
#include "bramblewayapp.h"

int main(int argc, char *argv[])
{
    return CBramblewayApp::main(argc, argv);
}
