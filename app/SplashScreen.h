#pragma once
// TSplashScreen: the borderless picture shown while the program starts when
// it is started without a file. It frees itself at the first check after
// MinimumMs, so a fast start still shows it long enough to be read.
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace kinloom {

class TSplashScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int MinimumMs = 1500;

    // title: "Kinloom Pellam"; the line shows it followed by " V1.23".
    explicit TSplashScreen(const QString& title);
    QString TitleLine() const { return titleLine_; }
    // Shows and paints at once.
    void ShowNow();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Check();

    QString titleLine_;
    QElapsedTimer shown_;
    QTimer timer_;
};

} // namespace kinloom
