/*
 * Starts the classic B9 build through the shared classic program runner.
 */
#include "apps/root/classic_program.h"

int main(int argc, char** argv) {
    return jx::runClassicProgram(jx::BuildProfile::ClassicB9, argc, argv);
}
