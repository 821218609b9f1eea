/*
 * Starts the second-generation organiser through the shared second program runner.
 */
#include "apps/root/second_program.h"

int main(int argc, char** argv) {
    return jx::runSecondProgram(jx::BuildProfile::Second, argc, argv);
}
