#pragma once
// The Qt window that shows one plat::Form, and the desktop's Platform.
#include <QFont>
#include <QFontMetricsF>
#include <QPointF>
#include <QRect>
#include <QStaticText>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/form.h"
#include "platform/platform.h"

namespace desktop {

// The real services, with a wait that keeps the window painting and font
// metrics taken from the fonts the window paints with.
class QtPlatform : public plat::SystemPlatform {
public:
    // Sleeps on the monotonic clock while paint and window-system events are
    // processed; input is held back and delivered afterwards, in order.
    void wait(double seconds) override;
    // Height of one line in twips (15 twips to a pixel at the nominal size).
    double lineHeight(const std::string& fontName, double size) override;

    // The window was closed in the middle of a handler: the running or next
    // wait ends the program instead of returning.
    void requestStop(std::function<void()> stop) { stop_ = std::move(stop); }

private:
    std::function<void()> stop_;
    std::map<std::pair<std::string, double>, double> heights_;
};

// A key as the form sees it: the old virtual key code and the shift state.
struct KeyStroke {
    int code = 0;
    int shift = 0;
    bool operator==(const KeyStroke&) const = default;
};
// Qt key and modifiers to the old key code; nothing for keys without one.
std::optional<KeyStroke> translateKey(int qtKey, Qt::KeyboardModifiers modifiers);
// 1 Shift + 2 Ctrl + 4 Alt.
int shiftState(Qt::KeyboardModifiers modifiers);
// 1 left, 2 right, 4 middle; 0 for any other button.
int buttonCode(Qt::MouseButtons buttons);

// Where the design screen sits in the window: scaled to fill it, proportions
// kept, centred.
struct Mapping {
    double scale = 1.0 / 15;  // pixels per twip
    double offsetX = 0, offsetY = 0;

    static Mapping fit(double windowWidth, double windowHeight, double designWidth, double designHeight);
    QPointF toTwips(QPointF pixel) const;
    QPointF toPixels(double x, double y) const { return {offsetX + x * scale, offsetY + y * scale}; }
    // A rectangle in twips to whole pixels; neighbours share their edges.
    QRect toPixels(double left, double top, double width, double height) const;
};

// "Courier New", "Arial", "Arial Narrow" ... to the installed metric-compatible faces.
struct FontFace {
    QString family;
    int stretch = 100;
};
FontFace resolveFace(const std::string& name);
// A font of the given size in pixels (fractional) for a device of this dpi.
QFont makeFont(const std::string& name, double pixelSize, bool bold, bool italic, double dpi);

// Caption bytes (one byte, one character, Windows code page) to text.
QString fromCaption(std::string_view text);
// Lines of a caption as drawn in a label `width` pixels wide: breaks at CR and
// CR LF; a line wider than the label wraps at a blank.
std::vector<QString> breakCaption(std::string_view caption, const QFontMetricsF& metrics, double width);

QColor toQColor(plat::Colour colour);

class FormWindow : public QWidget, public plat::FormView {
    Q_OBJECT
public:
    FormWindow(plat::Form& form, QtPlatform& platform, QWidget* parent = nullptr);
    ~FormWindow() override;

    // Runs Form_Load; false when it ended the program.
    bool load();

    // FormView
    void paintNow() override;
    void ended(int exitCode, const std::string& fatalMessage) override;

    bool hasEnded() const { return ended_; }
    int exitCode() const { return exitCode_; }
    Mapping mapping() const;

    // Shows a fatal message; by default in a message box.
    void setFatalReporter(std::function<void(const std::string&)> report) { reportFatal_ = std::move(report); }

protected:
    bool event(QEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    struct FontEntry {
        QFont font;
        double ascent = 0;        // pixels
        double pitch = 0;         // pixels from one line to the next
        double underlinePos = 0;  // below the baseline
        double underlineWidth = 1;
        bool drawable = false;    // a size too small to draw
        std::unique_ptr<QFontMetricsF> metrics;
    };
    struct FontKey {
        std::string name;
        float size;
        bool bold, italic;
        bool operator<(const FontKey& o) const {
            if (size != o.size) return size < o.size;
            if (bold != o.bold) return bold < o.bold;
            if (italic != o.italic) return italic < o.italic;
            return name < o.name;
        }
    };
    struct TextLayout {
        std::string caption;
        double width = -1;
        const FontEntry* font = nullptr;
        std::vector<QString> lines;
        std::vector<QStaticText> texts;
        std::vector<double> widths;
        double widest = 0;
    };

    template <class F> void deliver(F&& f);
    void finish(int exitCode, const std::string& fatalMessage);
    const FontEntry& font(const std::string& name, float size, bool bold, bool italic);
    const TextLayout& layout(const plat::Label& label, const FontEntry& f, double width);
    void paintLabel(QPainter& p, const plat::Label& l, const Mapping& m);
    void paintShape(QPainter& p, const plat::Shape& s, const Mapping& m);
    void paintLine(QPainter& p, const plat::Line& l, const Mapping& m);
    void paintList(QPainter& p, const plat::ListBox& l, const Mapping& m);
    void mouse(QMouseEvent* e, int kind);
    void syncTitle();

    plat::Form& form_;
    QtPlatform& platform_;
    bool ended_ = false;
    bool dispatching_ = false;
    int exitCode_ = 0;
    std::function<void(const std::string&)> reportFatal_;

    // Fonts at the current scale; emptied when the scale changes.
    std::map<FontKey, FontEntry> fonts_;
    double fontScale_ = 0, fontDpi_ = 0;
    std::unordered_map<const plat::Control*, TextLayout> layouts_;
    std::string title_;
};

// Loads the form and, unless Form_Load ended the program, shows it maximised
// until it ends. Needs a QApplication. Returns the exit status.
int runForm(plat::Form& form, QtPlatform& platform);

// The whole program: the application, the platform, the form made by `make`.
int runProgram(int argc, char** argv, const std::function<std::unique_ptr<plat::Form>(plat::Platform&)>& make);

}  // namespace desktop
