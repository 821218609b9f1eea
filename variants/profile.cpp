#include "variants/profile.h"

namespace jx {

Features features(BuildProfile profile) {
    Features f;
    switch (profile) {
    case BuildProfile::Classic:
        f.programName = "jotterix";
        f.documentFormat = DocumentFormat::Current;
        f.calcEngine = CalcEngine::Older;
        break;
    case BuildProfile::ClassicB9:
        f.programName = "jotterix-b9";
        f.documentFormat = DocumentFormat::Earlier;
        f.hasTrayMode = true;
        break;
    case BuildProfile::ClassicB2:
        f.programName = "jotterix-b2";
        f.documentFormat = DocumentFormat::Earlier;
        f.hasTrayMode = true;
        break;
    case BuildProfile::Second:
        f.programName = "jotterix2";
        f.calcEngine = CalcEngine::Current;
        break;
    case BuildProfile::SecondBeta:
        f.programName = "jotterix2-beta";
        f.calcEngine = CalcEngine::Current;
        break;
    case BuildProfile::SecondBeta22:
        f.programName = "jotterix2-beta22";
        f.calcEngine = CalcEngine::Current;
        break;
    }
    return f;
}

} // namespace jx
