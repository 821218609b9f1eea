#pragma once

// One code base, six programs: each main.cpp names its profile once, and code asks
// the feature table, never which build it is.

#include <string_view>

namespace jx {

enum class BuildProfile { Classic, ClassicB9, ClassicB2, Second, SecondBeta, SecondBeta22 };

enum class DocumentFormat { None, Current, Earlier };
enum class CalcEngine { None, Older, Current };

struct Features {
    std::string_view programName;  // the executable's name, also the default document's stem
    DocumentFormat documentFormat = DocumentFormat::None;
    CalcEngine calcEngine = CalcEngine::None;
    bool hasTrayMode = false;  // the taskbar tray mode of the earlier classic builds
};

Features features(BuildProfile profile);

} // namespace jx
