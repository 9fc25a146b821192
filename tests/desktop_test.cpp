// The Qt backend under the offscreen platform: keys, mouse, drawing, ending.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "desktop/window.h"
#include "platform/keys.h"

using desktop::FormWindow;
using desktop::KeyStroke;
using desktop::QtPlatform;

namespace {

// One application for the whole run, gone before the process's exit handlers.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    // Twelve characters plus the terminating zero fill the thirteen-byte buffer, and it is
    // writable because QApplication takes char** rather than const char**.
    char name_[13] = "test_desktop";
    // argv ends with a null pointer after its single entry, matching argc_ of 1.
    char* argv_[2] = {name_, nullptr};
    // QApplication keeps references to the argc and argv it is given, so both live in this object,
    // which outlives the application.
    std::unique_ptr<QApplication> app_;
};
// gtest takes ownership of the environment object; the variable exists only so the registration
// runs during static initialisation, before main starts the tests.
[[maybe_unused]] auto* const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// Empty fixture grouping the backend tests; WindowTest extends it with a shown window.
class DesktopTest : public ::testing::Test {};

// ---- keys -------------------------------------------------------------------

TEST_F(DesktopTest, KeysTranslateToTheOldCodes) {
    using M = Qt::KeyboardModifier;
    // One expected translation: a Qt key and modifiers in, the old key code and shift mask out,
    // where Shift, Control and Alt add 1, 2 and 4, so all three together give 7.
    struct Row {
        int key;
        Qt::KeyboardModifiers mods;
        int code, shift;
    };
    // Keypad digits and operators have their own codes (keypad 0 is 96, keypad minus 109) while
    // the main-row minus is 189; Return and keypad Enter both give 13, and a keypad arrow gives
    // the same code as the main arrow.
    const Row rows[] = {
        {Qt::Key_F1, M::NoModifier, 112, 0},
        {Qt::Key_F10, M::NoModifier, 121, 0},
        {Qt::Key_F12, M::NoModifier, 123, 0},
        {Qt::Key_A, M::NoModifier, 65, 0},
        {Qt::Key_A, M::ShiftModifier, 65, 1},
        {Qt::Key_Z, M::ControlModifier, 90, 2},
        {Qt::Key_Q, M::AltModifier, 81, 4},
        {Qt::Key_F5, M::ShiftModifier | M::ControlModifier | M::AltModifier, 116, 7},
        {Qt::Key_0, M::NoModifier, 48, 0},
        {Qt::Key_9, M::NoModifier, 57, 0},
        {Qt::Key_Exclam, M::ShiftModifier, 49, 1},  // Shift+1
        {Qt::Key_0, M::KeypadModifier, 96, 0},
        {Qt::Key_9, M::KeypadModifier, 105, 0},
        {Qt::Key_5, M::KeypadModifier | M::ShiftModifier, 101, 1},
        {Qt::Key_Asterisk, M::KeypadModifier, 106, 0},
        {Qt::Key_Plus, M::KeypadModifier, 107, 0},
        {Qt::Key_Minus, M::KeypadModifier, 109, 0},
        {Qt::Key_Minus, M::NoModifier, 189, 0},
        {Qt::Key_Left, M::NoModifier, 37, 0},
        {Qt::Key_Up, M::NoModifier, 38, 0},
        {Qt::Key_Right, M::NoModifier, 39, 0},
        {Qt::Key_Down, M::KeypadModifier, 40, 0},
        {Qt::Key_Home, M::NoModifier, 36, 0},
        {Qt::Key_End, M::NoModifier, 35, 0},
        {Qt::Key_PageUp, M::NoModifier, 33, 0},
        {Qt::Key_PageDown, M::NoModifier, 34, 0},
        {Qt::Key_Insert, M::NoModifier, 45, 0},
        {Qt::Key_Delete, M::NoModifier, 46, 0},
        {Qt::Key_Return, M::NoModifier, 13, 0},
        {Qt::Key_Enter, M::KeypadModifier, 13, 0},
        {Qt::Key_Escape, M::NoModifier, 27, 0},
        {Qt::Key_Tab, M::NoModifier, 9, 0},
        {Qt::Key_Backtab, M::ShiftModifier, 9, 1},
        {Qt::Key_Backspace, M::NoModifier, 8, 0},
        {Qt::Key_Space, M::NoModifier, 32, 0},
        // Modifier keys on their own carry their own bit, however the window system reports it.
        {Qt::Key_Shift, M::NoModifier, 16, 1},
        {Qt::Key_Shift, M::ShiftModifier, 16, 1},
        {Qt::Key_Control, M::ControlModifier, 17, 2},
        {Qt::Key_Alt, M::NoModifier, 18, 4},
    };
    // ASSERT stops at the first untranslated key, so *k below is never read from an empty
    // optional.
    for (const Row& r : rows) {
        auto k = desktop::translateKey(r.key, r.mods);
        ASSERT_TRUE(k.has_value()) << "key 0x" << std::hex << r.key;
        EXPECT_EQ(*k, (KeyStroke{r.code, r.shift})) << "key 0x" << std::hex << r.key << " code " << std::dec << k->code;
    }
    // Keys with no old code come back as an empty optional, which EXPECT_FALSE reads through its
    // bool conversion.
    EXPECT_FALSE(desktop::translateKey(Qt::Key_VolumeUp, Qt::NoModifier));
    EXPECT_FALSE(desktop::translateKey(Qt::Key_unknown, Qt::NoModifier));
}

// ---- geometry ---------------------------------------------------------------

TEST_F(DesktopTest, DesignScreenFillsTheWindowCentredWithProportionsKept) {
    // Width allows 1600/12000 ≈ 0.1333 px per twip and height 900/8000 = 0.1125; the smaller wins
    // so the whole design fits, giving 1350 px of width and (1600 − 1350)/2 = 125 px on each side.
    auto m = desktop::Mapping::fit(1600, 900, 12000, 8000);
    EXPECT_DOUBLE_EQ(m.scale, 0.1125);
    EXPECT_DOUBLE_EQ(m.offsetX, 125);
    EXPECT_DOUBLE_EQ(m.offsetY, 0);
    EXPECT_EQ(m.toTwips(QPointF(125, 0)), QPointF(0, 0));
    // The far corner lands at 125 + 1350 = 1475 across and 8000 × 0.1125 = 900 down.
    EXPECT_EQ(m.toTwips(QPointF(1475, 900)), QPointF(12000, 8000));
    // The round trip must come back within 1e-6, so mapping a point to pixels keeps fractions
    // rather than rounding to whole pixels.
    QPointF back = m.toTwips(m.toPixels(3333, 4444));
    EXPECT_NEAR(back.x(), 3333, 1e-6);
    EXPECT_NEAR(back.y(), 4444, 1e-6);

    // Tall window: bands above and below.
    auto t = desktop::Mapping::fit(600, 1000, 12000, 8000);
    // Here width gives 600/12000 = 0.05 and height 1000/8000 = 0.125; 0.05 wins, the design is 400
    // px tall and the 600 px left over splits into 300 above and 300 below.
    EXPECT_DOUBLE_EQ(t.scale, 0.05);
    EXPECT_DOUBLE_EQ(t.offsetX, 0);
    EXPECT_DOUBLE_EQ(t.offsetY, 300);

    // Neighbouring labels share their edge in pixels at any scale: no gaps, no overlaps.
    auto odd = desktop::Mapping::fit(1013, 700, 11996, 8300);
    // Each rectangle is 277.5 twips wide, a fractional pixel width at this scale; since
    // QRect::right() is left() + width() − 1, right() + 1 equal to the next left() means no pixel
    // between labels and none covered twice.
    for (int i = 0; i < 40; ++i) {
        QRect a = odd.toPixels(100 + i * 277.5, 100, 277.5, 300);
        QRect b = odd.toPixels(100 + (i + 1) * 277.5, 100, 277.5, 300);
        EXPECT_EQ(a.right() + 1, b.left());
    }

    // A degenerate design does not divide by zero.
    EXPECT_DOUBLE_EQ(desktop::Mapping::fit(800, 600, 0, 0).scale, 1.0 / 15);
}

// ---- mouse and keys through the window --------------------------------------

// Two labels a(1) and b(1) side by side; every event is written down.
struct TwoLabels : plat::Form {
    // Entries read like "down a1 1 1 300 150": the event, array name and index, then the handler's
    // numbers.
    std::vector<std::string> log;
    // Set by a test to make every MouseDown start a drag from the pressed label.
    bool dragOnPress = false;
    // Code and shift mask of each Form_KeyDown, in arrival order.
    std::vector<std::pair<int, int>> keys;

    // The design is 3000 × 1500 twips; both labels take index 1 in their own arrays, a spanning x
    // 150–750 and b 1500–2100, both y 150–450.
    explicit TwoLabels(plat::Platform& p) : plat::Form(p) {
        designWidth = 3000;
        designHeight = 1500;
        Caption = "Two labels";
        plat::Label& a = addLabel("a", 1);
        a.Left = 150, a.Top = 150, a.Width = 600, a.Height = 300;
        plat::Label& b = addLabel("b", 1);
        b.Left = 1500, b.Top = 150, b.Width = 600, b.Height = 300;
        for (const char* n : {"a", "b"}) {
            auto& arr = labels(n);
            std::string name = n;
            // x and y arrive relative to the label: a press at design point (450, 300) on label a,
            // whose corner is (150, 150), logs 300 150.
            arr.MouseDown = [this, name](int i, int button, int shift, float x, float y) {
                log.push_back("down " + name + std::to_string(i) + " " + std::to_string(button) + " " +
                              std::to_string(shift) + " " + near(x) + " " + near(y));
                if (dragOnPress) beginDrag(labels(name)(i));
            };
            arr.Click = [this, name](int i) {
                log.push_back("click " + name + std::to_string(i));
                // Changing Caption inside a handler lets the test check that the window title
                // follows it once the event is done.
                Caption = "clicked " + name;
            };
            arr.DblClick = [this, name](int i) { log.push_back("dbl " + name + std::to_string(i)); };
            // state is 0 when the drag enters the label, 1 when it leaves and 2 while it moves
            // over it, as the drag test's expected log shows.
            arr.DragOver = [this, name](int i, plat::Control& src, float x, float y, int state) {
                log.push_back("over " + name + std::to_string(i) + " from " + src.name() + " " +
                              std::to_string(state) + " " + near(x) + " " + near(y));
            };
            arr.DragDrop = [this, name](int i, plat::Control& src, float x, float y) {
                log.push_back("drop " + name + std::to_string(i) + " from " + src.name() + " " + near(x) + " " +
                              near(y));
            };
        }
    }
    // Twips from pixels carry a pixel's worth of rounding: compare to the nearest 50.
    static std::string near(float v) { return std::to_string(static_cast<int>(std::lround(v / 50.0) * 50)); }
    // Reached for a click on the form outside both labels; the form logs no MouseDown, so such a
    // press leaves only this entry.
    void Form_Click() override { log.push_back("form click"); }
    void Form_KeyDown(int& code, int shift) override { keys.emplace_back(code, shift); }
};

// Builds a shown window around a fresh TwoLabels for each test and sends it synthetic mouse and
// key events.
class WindowTest : public DesktopTest {
protected:
    void SetUp() override {
        // The form is made first because the window is built from a reference to it.
        form = std::make_unique<TwoLabels>(platform);
        window = std::make_unique<FormWindow>(*form, platform);
        window->setFatalReporter([this](const std::string& m) { fatals.push_back(m); });
        // 200 × 100 pixels matches the design's 2:1 proportion: 200/3000 and 100/1500 are both
        // 1/15, so the mapping has no bands and both offsets are 0.
        window->resize(200, 100);
        // ASSERT ends the test before show() if loading fails.
        ASSERT_TRUE(window->load());
        window->show();
    }
    // A point of the design screen in window pixels.
    QPointF at(double x, double y) { return window->mapping().toPixels(x, y); }
    // Builds one mouse event at window position p and delivers it synchronously with sendEvent, so
    // its handlers have run when this returns.
    void mouse(QEvent::Type type, QPointF p, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // Held buttons are none after a release and otherwise the given button, so moves during a
        // drag report the button as still down.
        Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        // A move carries NoButton as its button() since no button changed; the global position
        // comes from mapToGlobal so both positions agree.
        QMouseEvent e(type, p, window->mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : button, held, mods);
        QCoreApplication::sendEvent(window.get(), &e);
    }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // Only a press is sent; no key release follows.
        QKeyEvent e(QEvent::KeyPress, k, mods);
        QCoreApplication::sendEvent(window.get(), &e);
    }

    // Members are destroyed in reverse order, so the window goes before the form and both before
    // the platform they refer to.
    QtPlatform platform;
    std::unique_ptr<TwoLabels> form;
    std::unique_ptr<FormWindow> window;
    std::vector<std::string> fatals;
};

TEST_F(WindowTest, PressAndReleaseOnALabelClickIt) {
    // Shift held gives shift 1 and the left button is button 1; the point is 300 and 150 twips
    // into label a.
    mouse(QEvent::MouseButtonPress, at(450, 300), Qt::LeftButton, Qt::ShiftModifier);
    mouse(QEvent::MouseButtonRelease, at(450, 300));
    EXPECT_EQ(form->log, (std::vector<std::string>{"down a1 1 1 300 150", "click a1"}));
    // The title follows the caption after the event.
    EXPECT_EQ(window->windowTitle(), "clicked a");

    form->log.clear();
    // The right button is button 2 and, as the expected log shows, gives a MouseDown on b but no
    // click.
    mouse(QEvent::MouseButtonPress, at(1800, 300), Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, at(1800, 300), Qt::RightButton);
    // (1000, 1000) lies below both labels, so only the form's click is logged.
    mouse(QEvent::MouseButtonPress, at(1000, 1000));
    mouse(QEvent::MouseButtonRelease, at(1000, 1000));
    EXPECT_EQ(form->log, (std::vector<std::string>{"down b1 2 0 300 150", "form click"}));

    // Qt reports the second press of a double-click as a double-click event.
    form->log.clear();
    mouse(QEvent::MouseButtonPress, at(1800, 300));
    mouse(QEvent::MouseButtonRelease, at(1800, 300));
    // The second press arrives as MouseButtonDblClick; the expected log has one down and one click
    // from the first pair, then a dbl with no second down or click.
    mouse(QEvent::MouseButtonDblClick, at(1800, 300));
    mouse(QEvent::MouseButtonRelease, at(1800, 300));
    EXPECT_EQ(form->log, (std::vector<std::string>{"down b1 1 0 300 150", "click b1", "dbl b1"}));
}

TEST_F(WindowTest, DragFromOneLabelToAnother) {
    form->dragOnPress = true;
    mouse(QEvent::MouseButtonPress, at(300, 300));
    // Still inside a, the first move logs an enter (state 0) at 300 150 relative to a.
    mouse(QEvent::MouseMove, at(450, 300));
    // Crossing into b at x 1650: a gets its leave at 1650 − 150 = 1500 before b gets its enter at
    // 1650 − 1500 = 150.
    mouse(QEvent::MouseMove, at(1650, 300));
    // A move within b logs state 2 at 300 250.
    mouse(QEvent::MouseMove, at(1800, 400));
    // The release drops on b at 500 50, relative to b, and gives no click on a.
    mouse(QEvent::MouseButtonRelease, at(2000, 200));
    EXPECT_EQ(form->log, (std::vector<std::string>{
                             "down a1 1 0 150 150",
                             "over a1 from a 0 300 150",   // enter
                             "over a1 from a 1 1500 150",  // leave, before the enter of b
                             "over b1 from a 0 150 150",
                             "over b1 from a 2 300 250",   // over
                             "drop b1 from a 500 50",      // no click on the source
                         }));
    EXPECT_FALSE(form->dragging());
}

TEST_F(WindowTest, KeysReachTheFormWithoutFocusTraversal) {
    // Tab and Shift+Tab reach Form_KeyDown as code 9 rather than moving focus between widgets.
    key(Qt::Key_Tab);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    key(Qt::Key_F10);
    // Alt pressed alone gives code 18 with shift mask 4; Alt+X gives 88 with 4.
    key(Qt::Key_Alt, Qt::AltModifier);
    key(Qt::Key_X, Qt::AltModifier);
    key(Qt::Key_VolumeUp);  // no old code: not delivered
    EXPECT_EQ(form->keys, (std::vector<std::pair<int, int>>{{9, 0}, {9, 1}, {121, 0}, {18, 4}, {88, 4}}));
}

// ---- ending -----------------------------------------------------------------

TEST_F(WindowTest, FatalErrorIsReportedAndLaterInputDropped) {
    // Replaces a's click handler with one that reports a fatal error; a's MouseDown logging stays.
    form->labels("a").Click = [this](int) { form->fatal("cannot write save file"); };
    mouse(QEvent::MouseButtonPress, at(450, 300));
    mouse(QEvent::MouseButtonRelease, at(450, 300));
    // After fatal the window has ended with a non-zero code, the reporter saw the message once and
    // the window is hidden.
    EXPECT_TRUE(window->hasEnded());
    EXPECT_NE(window->exitCode(), 0);
    EXPECT_EQ(fatals, (std::vector<std::string>{"cannot write save file"}));
    EXPECT_FALSE(window->isVisible());
    // Input after the end is dropped: no key reaches Form_KeyDown and the press on b adds nothing,
    // leaving only the "down a1" entry from before the fatal error.
    key(Qt::Key_A);
    mouse(QEvent::MouseButtonPress, at(1800, 300));
    EXPECT_TRUE(form->keys.empty());
    EXPECT_EQ(form->log.size(), 1u);
}

TEST_F(WindowTest, EndStopsAtOnceWithStatusZero) {
    bool after = false;
    // Captured by reference; end() must keep the rest of the handler from running, so after stays
    // false.
    form->labels("a").Click = [&](int) {
        form->end();
        after = true;
    };
    mouse(QEvent::MouseButtonPress, at(450, 300));
    mouse(QEvent::MouseButtonRelease, at(450, 300));
    EXPECT_FALSE(after);
    EXPECT_TRUE(window->hasEnded());
    EXPECT_EQ(window->exitCode(), 0);
    EXPECT_TRUE(fatals.empty());
}

TEST_F(WindowTest, ClosingTheWindowEndsTheProgram) {
    // close() returning true means the close was accepted, and it ends the program with code 0.
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(window->hasEnded());
    EXPECT_EQ(window->exitCode(), 0);
}

TEST_F(WindowTest, ClosingDuringAWaitEndsTheHandler) {
    bool after = false;
    // The timer closes the window 20 ms into a wait of 10 seconds; wait takes seconds, as the 0.1
    // wait in the next test lasts at least 100 ms.
    form->labels("a").Click = [&](int) {
        QTimer::singleShot(20, window.get(), [&] { window->close(); });
        form->wait(10);
        after = true;  // must not run: no menu started after a close
    };
    auto start = std::chrono::steady_clock::now();
    mouse(QEvent::MouseButtonPress, at(450, 300));
    mouse(QEvent::MouseButtonRelease, at(450, 300));
    // Far below the 10-second wait, so the close cut the wait short.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_FALSE(after);
    EXPECT_TRUE(window->hasEnded());
    EXPECT_EQ(window->exitCode(), 0);
}

TEST_F(DesktopTest, WaitSleepsWhileTimersAndPaintingGoOn) {
    QtPlatform p;
    bool fired = false;
    // No window or context object is involved: the timer fires only if p.wait runs the event loop.
    QTimer::singleShot(10, [&] { fired = true; });
    auto start = std::chrono::steady_clock::now();
    // A wait of 0.1 seconds must last at least 100 ms, and the 10 ms timer must fire during it.
    p.wait(0.1);
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(100));
    EXPECT_LT(took, std::chrono::seconds(2));
    EXPECT_TRUE(fired);
}

// A Form_Load that ends the program: no window is shown.
struct EndsAtLoad : plat::Form {
    using plat::Form::Form;
    // Ends the program during load, before the window would be shown.
    void Form_Load() override { end(); }
};

TEST_F(DesktopTest, EndInFormLoadShowsNoWindow) {
    QtPlatform p;
    EndsAtLoad f(p);
    // runForm returns the exit code, which is 0 after end().
    EXPECT_EQ(desktop::runForm(f, p), 0);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                             [](QWidget* w) { return w->isVisible(); }));
}

// ---- text and fonts ---------------------------------------------------------

TEST_F(DesktopTest, CaptionsBreakAtCarriageReturnsAndWrapAtBlanks) {
    // Courier New resolves to a fixed-pitch face, so the advance of "A" times a character count
    // gives a width that fits exactly that many characters.
    QFontMetricsF fm(desktop::makeFont("Courier New", 20, false, false, 96));
    const double ch = fm.horizontalAdvance(QStringLiteral("A"));
    ASSERT_GT(ch, 0);
    struct Row {
        const char* caption;
        // Half-character widths such as 5.5 sit between two word lengths, so no break depends on
        // rounding at the edge.
        double chars;  // label width in characters
        std::vector<QString> lines;
    };
    // A carriage return breaks and takes a following line feed with it; a lone line feed is
    // dropped; a trailing return leaves an empty last line; wrapping happens at blanks, extra
    // blanks at a break vanish, and a word wider than the label stays whole.
    const Row rows[] = {
        {"AB\rCD", 20, {"AB", "CD"}},
        {"AB\r\nCD", 20, {"AB", "CD"}},
        {"AB\nCD", 20, {"ABCD"}},  // a line feed alone does not break
        {"A\r", 20, {"A", ""}},
        {"", 20, {""}},
        {"   ", 20, {"   "}},
        {"AAA BBB", 5.5, {"AAA", "BBB"}},
        {"AAA BBB CC", 7.5, {"AAA BBB", "CC"}},
        {"AAA  BBB", 5.5, {"AAA", "BBB"}},
        {"AAAAAAA BB", 3.5, {"AAAAAAA", "BB"}},  // a long word is not split
        {"AAA BBB\rC D", 5.5, {"AAA", "BBB", "C D"}},
    };
    for (const Row& r : rows) {
        auto got = desktop::breakCaption(r.caption, fm, r.chars * ch);
        EXPECT_EQ(got, r.lines) << "caption \"" << r.caption << "\"";
    }
    // Bytes are the Windows code page.
    EXPECT_EQ(desktop::fromCaption("\x95\xe9"), QString::fromUtf8("\u2022\u00e9"));
}

TEST_F(DesktopTest, FontsResolveToTheLiberationFaces) {
    // Lookup ignores case, as ARIAL shows.
    EXPECT_EQ(desktop::resolveFace("Courier New").family, "Liberation Mono");
    EXPECT_EQ(desktop::resolveFace("Arial").family, "Liberation Sans");
    EXPECT_EQ(desktop::resolveFace("ARIAL").family, "Liberation Sans");
    auto narrow = desktop::resolveFace("Arial Narrow");
    // Either a separate narrow family or a condensed stretch below 100 is accepted.
    EXPECT_TRUE(narrow.family == "Liberation Sans Narrow" || narrow.stretch < 100);
    for (const char* name : {"Courier New", "Arial", "Arial Narrow"}) {
        // QFontInfo reports the face actually matched, so this checks that the resolved family is
        // installed and chosen, not only named.
        QFont f = desktop::makeFont(name, 16, false, false, 96);
        EXPECT_EQ(QFontInfo(f).family(), desktop::resolveFace(name).family) << name;
    }
    QtPlatform p;
    // A font size of 0 gives a line height of 0.
    EXPECT_EQ(p.lineHeight("Arial", 0), 0);
    double small = p.lineHeight("Arial", 9.75), larger = p.lineHeight("Arial", 10.8);
    // The bounds are multiples of the point size, above 15 and below 40 times it.
    EXPECT_GT(small, 9.75 * 15);  // a line is taller than the font's nominal size
    EXPECT_LT(small, 9.75 * 40);
    EXPECT_GT(larger, small);
    EXPECT_GT(p.lineHeight("Courier New", 20.25), p.lineHeight("Courier New", 14.25));
}

// ---- drawing ----------------------------------------------------------------

struct Painted : plat::Form {
    // A navy 3000 × 1500 design: a red opaque label filling the left half, a transparent and a
    // hidden label overlapping at the top right, a green label of blanks and a blue one with font
    // size 0 beside them, and a list box under a later cyan label at the bottom left.
    explicit Painted(plat::Platform& p) : plat::Form(p) {
        designWidth = 3000;
        designHeight = 1500;
        BackColor = plat::vbNavy;
        plat::Label& a = addLabel("opaque");
        a.Left = 0, a.Top = 0, a.Width = 1500, a.Height = 1500;
        a.BackColor = plat::vbRed;
        a.ForeColor = plat::vbWhite;
        a.Caption = "M";
        a.FontSize = 48;
        a.FontBold = true;
        a.Alignment = plat::align::Center;
        plat::Label& t = addLabel("clear");
        t.Left = 1500, t.Top = 0, t.Width = 1500, t.Height = 700;
        // BackStyle 0 leaves the label's back undrawn, so the form's navy shows through, as the
        // pixel checks below require.
        t.BackStyle = 0;
        t.ForeColor = plat::vbYellow;
        t.Caption = "M";
        t.FontSize = 36;
        t.FontBold = true;
        plat::Label& u = addLabel("blank");
        u.Left = 1500, u.Top = 750, u.Width = 1500, u.Height = 750;
        u.BackColor = plat::vbGreen;
        u.ForeColor = plat::vbBlack;
        u.Caption = "     ";
        u.FontSize = 24;
        u.FontUnderline = true;
        u.FontName = "Arial Narrow";
        plat::Label& h = addLabel("hidden");
        h.Left = 1500, h.Top = 0, h.Width = 300, h.Height = 300;
        h.BackColor = plat::vbMagenta;
        // Lies inside the transparent label's area, so magenta there would mean it was drawn.
        h.Visible = false;
        plat::Label& z = addLabel("zero");
        z.Left = 2700, z.Top = 0, z.Width = 300, z.Height = 300;
        z.BackColor = plat::vbBlue;
        z.Caption = "size 0";
        z.FontSize = 0;
        // A list box added first still lies above a label added later.
        plat::ListBox& l = addListBox("List1");
        l.Left = 0, l.Top = 1200, l.Width = 600, l.Height = 300;
        l.BackColor = plat::vbWhite;
        l.AddItem("one");
        plat::Label& over = addLabel("below");
        over.Left = 0, over.Top = 1200, over.Width = 1500, over.Height = 300;
        over.BackColor = plat::vbCyan;
    }
};

TEST_F(DesktopTest, RenderedFormShowsColoursWhereTheyBelong) {
    QtPlatform p;
    Painted f(p);
    FormWindow w(f, p);
    // Scale is min(400/3000, 100/1500) = 1/15, so the design is 200 px wide and 100 px bands lie
    // at x 0–99 and 300–399.
    w.resize(400, 100);  // twice as wide as the design's proportions: bands left and right
    ASSERT_TRUE(w.load());
    // grab renders the widget into a pixmap; converting to RGB32 makes pixel() comparable with the
    // opaque qRgb values below.
    QImage img = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(img.size(), QSize(400, 100));
    const auto m = w.mapping();
    // Samples the pixel under a design point, truncating to whole pixels.
    auto px = [&](double x, double y) {
        QPointF q = m.toPixels(x, y);
        return img.pixel(static_cast<int>(q.x()), static_cast<int>(q.y()));
    };
    // Scans every pixel of r, edges included, for an exact colour match.
    auto anyIn = [&](QRect r, QRgb c) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (img.pixel(x, y) == c) return true;
        return false;
    };
    const QRgb navy = qRgb(0, 0, 128), red = qRgb(255, 0, 0), white = qRgb(255, 255, 255),
               yellow = qRgb(255, 255, 0), green = qRgb(0, 255, 0), black = qRgb(0, 0, 0),
               cyan = qRgb(0, 255, 255), blue = qRgb(0, 0, 255);

    // The form's back colour around the design area and where no control is.
    EXPECT_EQ(img.pixel(10, 50), navy);
    // x 390 lies in the right band, as x 10 lies in the left.
    EXPECT_EQ(img.pixel(390, 50), navy);
    EXPECT_EQ(px(2000, 100), navy);  // transparent label's back, and the hidden label is not drawn
    // (1600, 100) is inside the hidden magenta label, so navy there shows it was not drawn.
    EXPECT_EQ(px(1600, 100), navy);
    // The opaque label: back colour at its corner, fore colour in its text, none outside it.
    EXPECT_EQ(px(30, 30), red);
    // Stops at y 1200, above the white list box, so any white found is the label's text.
    QRect opaque = m.toPixels(0, 0, 1500, 1200);
    EXPECT_TRUE(anyIn(opaque, white));
    // The right half has no white, so the opaque label's text stays inside its own rectangle.
    EXPECT_FALSE(anyIn(m.toPixels(1500, 0, 1500, 1500), white));
    // The transparent label's text.
    EXPECT_TRUE(anyIn(m.toPixels(1500, 0, 1500, 700), yellow));
    // A caption of blanks still shows its underline.
    EXPECT_EQ(px(2900, 1450), green);
    // The only black is the underline of the blank caption, since the label's back is green.
    EXPECT_TRUE(anyIn(m.toPixels(1500, 750, 1500, 750), black));
    // A font size of 0 draws its back and no text.
    EXPECT_EQ(px(2850, 150), blue);
    // The list box above the later label.
    EXPECT_EQ(px(550, 1450), white);
    // (550, 1450) lies in both the list box and the later label and shows white; (1000, 1350) is
    // past the list box's 600-twip width and shows cyan.
    EXPECT_EQ(px(1000, 1350), cyan);
}

// About 5,400 labels, as the biggest grids make: painting stays quick.
TEST_F(DesktopTest, ThousandsOfLabelsPaintQuickly) {
    QtPlatform p;
    plat::Form f(p);
    f.designWidth = 12000;
    f.designHeight = 8300;
    // 90 columns of 130 twips give 11700 and 60 rows of 135 give 8100, inside the 12000 × 8300
    // design.
    for (int i = 0; i < 5400; ++i) {
        plat::Label& l = f.addLabel("cell", i);
        l.Left = static_cast<float>((i % 90) * 130);
        l.Top = static_cast<float>((i / 90) * 135);
        l.Width = 130;
        l.Height = 135;
        l.Caption = std::to_string(i % 10);
        // Two faces and two sizes give four font combinations across the grid.
        l.FontName = i % 2 ? "Arial Narrow" : "Courier New";
        l.FontSize = i % 3 ? 9.75f : 10.8f;
        l.BackColor = (i % 7) * 0x202020;
    }
    FormWindow w(f, p);
    w.resize(1600, 1100);
    ASSERT_TRUE(w.load());
    // The first grab is left out of the timing.
    w.grab();  // fonts and layouts made once
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) w.grab();
    // Average time of one grab over the five.
    auto each = (std::chrono::steady_clock::now() - start) / 5;
    // Generous for sanitizer builds; a per-label font or layout per paint takes far longer.
    EXPECT_LT(each, std::chrono::milliseconds(400));
}

}  // namespace
