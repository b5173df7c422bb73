#pragma once
// A person's summary (the text the model gives, one "Label :value" per line
// and the families indented below) as a tooltip whose values line up: the
// labels and values in two columns instead of blanks in a proportional font.
#include <QString>

namespace kinloom {

// summary: lines separated by CR LF or LF. Empty in, empty out.
QString SummaryToolTip(const QString& summary);

} // namespace kinloom
