#pragma once

// Which calculator engine a build answers with. Apart from the feature table so that the
// calculator, which knows nothing of builds, can name it.

namespace jx {

enum class CalcEngine { None, Older, Current };

} // namespace jx
