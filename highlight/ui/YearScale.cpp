/*
 * Lays out and paints a horizontal year scale whose content comes from a model. The constructor
 * creates the child widgets and fixes the vertical layout in sliderTop_ and sliderHeight_, which
 * painting later relies on. Show then copies the model's state into the labels, the slider, tickX_
 * and markerLeft_ and asks for a repaint. The paint handler draws the ticks and marker from those
 * stored values alone, so a change in the model becomes visible only through another call of Show.
 */
#include "highlight/ui/YearScale.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolButton>

#include "app/QtText.h"
#include "highlight/DatePickModel.h"
#include "highlight/ui/StepIcons.h"

namespace kinloom {

WYearScale::WYearScale(double scaleFactor, QWidget* parent) : QWidget(parent), scale_(scaleFactor)
{
    const int lineHeight = fontMetrics().height();
    const int yearTop = 0;
    const int markerHeight = Scaled(7);
    // From the top down: one text line for the moving year, a gap of 2, then the marker. The
    // slider starts where the marker's tip ends.
    sliderTop_ = yearTop + lineHeight + 2 + markerHeight;

    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setRange(WDatePickModel::SliderMinimum, WDatePickModel::SliderMaximum);
    slider_->setSingleStep(1);
    slider_->setPageStep(10);
    slider_->setValue(WDatePickModel::SliderCentre);
    slider_->setToolTip(QStringLiteral("Select the year of the date"));
    slider_->setTracking(true);
    sliderHeight_ = slider_->sizeHint().height();

    // The handle's centre runs from the scale's x at 0 to its x at 200.
    QStyleOptionSlider option;
    option.initFrom(slider_);
    option.orientation = Qt::Horizontal;
    const int handle = slider_->style()->pixelMetric(QStyle::PM_SliderLength, &option, slider_);
    const int left = Scaled(47);
    const int right = Scaled(47 + 322);
    // The slider is half a handle wider at each end, because the handle's centre cannot reach the
    // widget's edge. At scale 1 with a handle of 10, it starts at 42 and is 332 wide, so the
    // centre travels from 47 to 369.
    slider_->setGeometry(left - handle / 2, sliderTop_, right - left + handle, sliderHeight_);

    // The buttons may be taller than the slider; half the difference in height is taken off their
    // top to centre them on it.
    const int buttonSize = std::max(sliderHeight_, Scaled(22));
    previous_ = new QToolButton(this);
    previous_->setIcon(StepIcon(-1, 0, true, buttonSize - 6));
    previous_->setToolTip(QStringLiteral("Previous Century"));
    previous_->setAccessibleName(QStringLiteral("Previous Century"));
    previous_->setAutoRaise(true);
    previous_->setGeometry(Scaled(47) - handle / 2 - buttonSize - Scaled(6),
                           sliderTop_ + (sliderHeight_ - buttonSize) / 2, buttonSize, buttonSize);
    next_ = new QToolButton(this);
    next_->setIcon(StepIcon(1, 0, true, buttonSize - 6));
    next_->setToolTip(QStringLiteral("Next Century"));
    next_->setAccessibleName(QStringLiteral("Next Century"));
    next_->setAutoRaise(true);
    next_->setGeometry(right + handle / 2 + Scaled(6), sliderTop_ + (sliderHeight_ - buttonSize) / 2, buttonSize,
                       buttonSize);

    year_ = new QLabel(this);
    year_->setToolTip(QStringLiteral("Current Year"));
    QFont bold = year_->font();
    bold.setBold(true);
    year_->setFont(bold);
    year_->setAlignment(Qt::AlignCenter);

    const int labelTop = sliderTop_ + sliderHeight_ + Scaled(6);
    for (auto& label : labels_) {
        label = new QLabel(this);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->move(0, labelTop);
    }
    // The size is fixed because the positions above are absolute and no layout would move them.
    setFixedSize(next_->geometry().right() + Scaled(4), labelTop + lineHeight + 2);
}

void WYearScale::Show(const WDatePickModel& model)
{
    const QFontMetrics fm = year_->fontMetrics();
    const auto texts = model.GetScaleLabels();
    const QFontMetrics plain = labels_[0]->fontMetrics();
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        const QString text = FromCoreText(texts[i]);
        // One width for all the year labels, taken from five digits, keeps each centred on its x
        // whatever its text: with w 40 and x 100 the label starts at 80.
        const int w = plain.horizontalAdvance(QStringLiteral("00000"));
        const double x = model.ScaleLabelX(static_cast<int>(i));
        labels_[i]->setText(text);
        labels_[i]->setGeometry(static_cast<int>(x - w / 2.0), labels_[i]->y(), w, plain.height());
        tickX_[i] = static_cast<int>(x);
    }
    const QString year = FromCoreText(model.GetYearLabel());
    // The width is measured in the bold font, and the model needs it to work out the label's left
    // edge.
    const int w = fm.horizontalAdvance(year) + 6;
    year_->setText(year);
    year_->setGeometry(model.GetYearLabelLeft(w), 0, w, fm.height());
    markerLeft_ = model.GetMarkerLeft();
    if (slider_->value() != model.GetSliderPosition()) {
        // Without the block, setValue would emit valueChanged as if the user had moved the slider.
        const QSignalBlocker block(slider_);
        slider_->setValue(model.GetSliderPosition());
    }
    update();
}

void WYearScale::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    // Tick marks under the slider, one over each year label.
    p.setPen(pal.color(QPalette::WindowText));
    const int tickTop = sliderTop_ + sliderHeight_;
    // The half pixel puts the line's centre in the middle of a pixel column, so antialiasing does
    // not smear it over two.
    for (int x : tickX_) p.drawLine(QPointF(x + 0.5, tickTop), QPointF(x + 0.5, tickTop + Scaled(4)));
    // The marker: a pointer from the year label down to the slider, its tip
    // on the year's place on the scale.
    const int top = year_->geometry().bottom() + 1;
    const double half = Scaled(5);
    const double x = markerLeft_ + 0.5;
    QPainterPath path;
    path.moveTo(x - half, top);
    path.lineTo(x + half, top);
    path.lineTo(x, sliderTop_);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(pal.color(QPalette::Highlight));
    p.drawPath(path);
}

} // namespace kinloom
