#pragma once

// Printing straight to the desktop's default printer: no dialog, one copy.

#include "platform/qtservices.h"

namespace jx {

class DefaultPrinter : public DocumentPrinter {
public:
    // False when there is no default printer or the job failed.
    bool print(QTextDocument& document, QWidget* parent) override;
};

} // namespace jx
