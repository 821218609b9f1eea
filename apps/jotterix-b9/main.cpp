#include "classic/earlier/ui/earlier_program.h"

int main(int argc, char** argv) {
    return jx::runEarlierClassic(jx::BuildProfile::ClassicB9, argc, argv);
}
