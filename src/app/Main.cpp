/*
 * Hands the command line to Application::Main and returns its result as the exit code.
 */
#include "app/Application.h"

int main(int argc, char** argv)
{
    return swirl::Application::Main(argc, argv);
}
