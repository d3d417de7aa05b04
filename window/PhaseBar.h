// The busy panel's bar: it names the phase of the run even while it moves without a percentage.
#pragma once

#include <QProgressBar>

namespace listora {

// QProgressBar draws no text while it has no range (a busy bar); this one draws its format there too,
// so that a phase of unknown length, such as reading a stream, still says what it is.
class PhaseBar : public QProgressBar
{
public:
    using QProgressBar::QProgressBar;
    QString text() const override;
};

} // namespace listora
