#pragma once
// The year scale of the date dialog: "Previous Century" and "Next Century"
// around a slider of 0..200, five year labels with tick marks under it, and
// a marker with the moving year label above it. Every position and text comes
// from WDatePickModel; the dialog connects to the slider and the buttons.
#include <array>

#include <QWidget>

class QLabel;
class QSlider;
class QToolButton;

namespace kinloom {

class WDatePickModel;

class WYearScale : public QWidget {
public:
    WYearScale(double scaleFactor, QWidget* parent = nullptr);

    // Labels, marker and slider position from the model.
    void Show(const WDatePickModel& model);

    QSlider* Slider() const { return slider_; }
    QToolButton* PreviousCentury() const { return previous_; }
    QToolButton* NextCentury() const { return next_; }
    QLabel* YearLabel() const { return year_; }
    QLabel* ScaleLabel(int index) const { return labels_[static_cast<std::size_t>(index)]; }
    int MarkerLeft() const { return markerLeft_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int Scaled(double pixels) const { return static_cast<int>(pixels * scale_ + 0.5); }

    double scale_;
    QSlider* slider_ = nullptr;
    QToolButton* previous_ = nullptr;
    QToolButton* next_ = nullptr;
    QLabel* year_ = nullptr;
    std::array<QLabel*, 5> labels_{};
    std::array<int, 5> tickX_{};
    int markerLeft_ = 0;
    int sliderTop_ = 0;
    int sliderHeight_ = 0;
};

} // namespace kinloom
