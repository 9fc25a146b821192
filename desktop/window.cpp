/*
 * Hosts a plat::Form in a Qt window. QtPlatform supplies a wait that keeps painting while input
 * stays queued, and holds a stop hook that closeEvent can set. FormWindow turns Qt key and mouse
 * events into form calls through deliver, which catches EndProgram and other exceptions and ends
 * the window through finish. paintEvent maps design twips to pixels with Mapping, caches fonts and
 * label layouts per scale and dpi, and paints controls in z-order with list boxes last. runProgram
 * builds the application, the platform and the form, and runForm loads, shows and runs it, then
 * returns the exit code.
 */
#include "desktop/window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QStaticText>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <thread>

#include "platform/keys.h"

namespace desktop {

namespace {

// Points to pixels at the nominal 96 dpi: 20 twips a point, 15 twips a pixel.
constexpr double kPixelsPerPoint = 20.0 / 15.0;

// When there is no primary screen this is 96; otherwise it is the logical vertical dpi rounded to
// a whole number.
double screenDpi() {
    // Rounded as Qt rounds the dpi of fonts made without a device.
    if (auto* s = QGuiApplication::primaryScreen()) return std::round(s->logicalDotsPerInchY());
    return 96.0;
}

}  // namespace

// ---- platform --------------------------------------------------------------

void QtPlatform::wait(double seconds) {
    // The deadline is fixed up front, so time spent processing events counts toward the wait. A
    // zero or negative wait still processes events once.
    const double end = monotonic() + seconds;
    for (;;) {
        // Excluding input keeps clicks and keys queued until the handler that called wait returns,
        // so form code is not re-entered mid-handler.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (stop_) {
            // Runs once; it ends the program by throwing out of the wait.
            auto stop = std::move(stop_);
            // A moved-from std::function is valid but unspecified, so it is cleared explicitly
            // before the call.
            stop_ = nullptr;
            stop();
        }
        double left = end - monotonic();
        if (left <= 0) return;
        // Sleeps at most 5 ms a pass so paint events keep being handled; 0.012 s left sleeps
        // 0.005, 0.005, then 0.002.
        std::this_thread::sleep_for(std::chrono::duration<double>(std::min(left, 0.005)));
    }
}

double QtPlatform::lineHeight(const std::string& fontName, double size) {
    // Without a QGuiApplication there are no font metrics to take, so the base platform's measure
    // is used.
    if (!qGuiApp) return SystemPlatform::lineHeight(fontName, size);
    // The negated test also catches NaN, which would otherwise break the ordering of the map key.
    if (!(size > 0)) return 0;
    // The key is only name and size; the dpi read on the first call for a pair decides the cached
    // value.
    auto key = std::make_pair(fontName, size);
    auto it = heights_.find(key);
    if (it != heights_.end()) return it->second;
    double dpi = screenDpi();
    // Points become pixels at 96 dpi, then makeFont turns them back into points for the screen. 10
    // pt is 13.33 px, which is 8 pt at 120 dpi, so the pixel size stays the same.
    QFontMetricsF fm(makeFont(fontName, size * kPixelsPerPoint, false, false, dpi));
    // Pixel height times 15 gives twips: a 16 px line is 240 twips.
    double twips = fm.height() * 15.0;
    heights_.emplace(key, twips);
    return twips;
}

// ---- keys and buttons -------------------------------------------------------

int shiftState(Qt::KeyboardModifiers m) {
    // Only Shift, Control and Alt count; the Meta and keypad flags are ignored here.
    return (m & Qt::ShiftModifier ? plat::key::ShiftMask : 0) | (m & Qt::ControlModifier ? plat::key::CtrlMask : 0) |
           (m & Qt::AltModifier ? plat::key::AltMask : 0);
}

std::optional<KeyStroke> translateKey(int k, Qt::KeyboardModifiers m) {
    namespace key = plat::key;
    // The keypad flag is the only thing that separates keypad digits and operators from the
    // main-row keys.
    const bool keypad = m & Qt::KeypadModifier;
    int shift = shiftState(m);
    int code = -1;
    // The offset relies on key::A..Z being consecutive like Qt's; Shift changes only the shift
    // bits, never the letter code.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) {
        code = key::A + (k - Qt::Key_A);
    } else if (k >= Qt::Key_0 && k <= Qt::Key_9) {
        // Keypad 5 becomes Numpad0 + 5; main-row 5 becomes D0 + 5.
        code = (keypad ? key::Numpad0 : key::D0) + (k - Qt::Key_0);
    } else if (k >= Qt::Key_F1 && k <= Qt::Key_F16) {
        // Qt's F1..F16 are consecutive, so F12 becomes F1 + 11.
        code = key::F1 + (k - Qt::Key_F1);
    } else if (keypad && (k == Qt::Key_Asterisk || k == Qt::Key_Plus || k == Qt::Key_Minus || k == Qt::Key_Period ||
                          k == Qt::Key_Comma || k == Qt::Key_Slash)) {
        switch (k) {
        case Qt::Key_Asterisk: code = key::Multiply; break;
        case Qt::Key_Plus: code = key::Add; break;
        case Qt::Key_Minus: code = key::Subtract; break;
        case Qt::Key_Slash: code = key::Divide; break;
        // Both keypad Period and keypad Comma land here as Decimal.
        default: code = key::Decimal; break;
        }
    } else {
        switch (k) {
        case Qt::Key_Backspace: code = key::Back; break;
        case Qt::Key_Tab:
        // Shift+Tab arrives as Backtab; it is reported as Tab, and the shift bits come from the
        // modifiers.
        case Qt::Key_Backtab: code = key::Tab; break;
        case Qt::Key_Clear: code = 12; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: code = key::Return; break;
        // The modifier key's own bit is added so the stroke carries it whatever modifiers were
        // passed in.
        case Qt::Key_Shift: code = key::Shift; shift |= key::ShiftMask; break;
        case Qt::Key_Control: code = key::Control; shift |= key::CtrlMask; break;
        case Qt::Key_Alt:
        // AltGr is reported like Alt, as Menu with the Alt bit.
        case Qt::Key_AltGr: code = key::Menu; shift |= key::AltMask; break;
        case Qt::Key_Pause: code = key::Pause; break;
        case Qt::Key_CapsLock: code = key::Capital; break;
        case Qt::Key_Escape: code = key::Escape; break;
        case Qt::Key_Space: code = key::Space; break;
        case Qt::Key_PageUp: code = key::PageUp; break;
        case Qt::Key_PageDown: code = key::PageDown; break;
        case Qt::Key_End: code = key::End; break;
        case Qt::Key_Home: code = key::Home; break;
        case Qt::Key_Left: code = key::Left; break;
        case Qt::Key_Up: code = key::Up; break;
        case Qt::Key_Right: code = key::Right; break;
        case Qt::Key_Down: code = key::Down; break;
        case Qt::Key_Print: code = 44; break;
        case Qt::Key_Insert: code = key::Insert; break;
        case Qt::Key_Delete: code = key::Delete; break;
        case Qt::Key_Meta:
        case Qt::Key_Super_L: code = 91; break;
        case Qt::Key_Super_R: code = 92; break;
        case Qt::Key_Menu: code = 93; break;
        case Qt::Key_NumLock: code = 144; break;
        case Qt::Key_ScrollLock: code = 145; break;
        // Shifted digits of the usual layout keep their digit's code, as the old platform reported them.
        case Qt::Key_ParenRight: code = key::D0; break;
        case Qt::Key_Exclam: code = key::D0 + 1; break;
        case Qt::Key_At: code = key::D0 + 2; break;
        case Qt::Key_NumberSign: code = key::D0 + 3; break;
        case Qt::Key_Dollar: code = key::D0 + 4; break;
        case Qt::Key_Percent: code = key::D0 + 5; break;
        case Qt::Key_AsciiCircum: code = key::D0 + 6; break;
        case Qt::Key_Ampersand: code = key::D0 + 7; break;
        // Only non-keypad asterisks reach here; the keypad one was taken by the branch above. The
        // same holds for Plus, Minus, Comma, Period and Slash below.
        case Qt::Key_Asterisk: code = key::D0 + 8; break;
        case Qt::Key_ParenLeft: code = key::D0 + 9; break;
        // Punctuation keys, each with its shifted sign.
        case Qt::Key_Semicolon:
        case Qt::Key_Colon: code = 186; break;
        case Qt::Key_Equal:
        case Qt::Key_Plus: code = 187; break;
        case Qt::Key_Comma:
        case Qt::Key_Less: code = 188; break;
        case Qt::Key_Minus:
        case Qt::Key_Underscore: code = 189; break;
        case Qt::Key_Period:
        case Qt::Key_Greater: code = 190; break;
        case Qt::Key_Slash:
        case Qt::Key_Question: code = 191; break;
        case Qt::Key_QuoteLeft:
        case Qt::Key_AsciiTilde: code = 192; break;
        case Qt::Key_BracketLeft:
        case Qt::Key_BraceLeft: code = 219; break;
        case Qt::Key_Backslash:
        case Qt::Key_Bar: code = 220; break;
        case Qt::Key_BracketRight:
        case Qt::Key_BraceRight: code = 221; break;
        case Qt::Key_Apostrophe:
        case Qt::Key_QuoteDbl: code = 222; break;
        default: break;
        }
    }
    // Any key not listed gives no stroke, and keyPressEvent then drops the press.
    if (code < 0) return std::nullopt;
    return KeyStroke{code, shift};
}

int buttonCode(Qt::MouseButtons b) {
    // Serves both the set of held buttons (moves) and the single changed button (press, release);
    // any other button adds 0.
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

// ---- geometry ---------------------------------------------------------------

Mapping Mapping::fit(double ww, double wh, double dw, double dh) {
    Mapping m;
    // A window or design with no area returns the default mapping (scale 1/15, no offset) instead
    // of dividing by zero.
    if (dw <= 0 || dh <= 0 || ww <= 0 || wh <= 0) return m;
    // The smaller ratio makes the whole design fit: a 1920x1080 window and a 14400x10800 twip
    // design give min(0.1333, 0.1) = 0.1 px per twip.
    m.scale = std::min(ww / dw, wh / dh);
    // The leftover is split evenly: (1920 − 1440)/2 = 240 px each side, and 0 vertically in that
    // example.
    m.offsetX = (ww - dw * m.scale) / 2;
    m.offsetY = (wh - dh * m.scale) / 2;
    return m;
}

QPointF Mapping::toTwips(QPointF p) const {
    // Inverse of the point toPixels; points in the margins give twips outside the design, which
    // are passed on as they are.
    return {(p.x() - offsetX) / scale, (p.y() - offsetY) / scale};
}

QRect Mapping::toPixels(double left, double top, double width, double height) const {
    // Each edge is rounded on its own rather than rounding the width, so controls that touch in
    // twips share a pixel edge. At scale 0.1, left 1005 and width 1000 give edges 101 and 201.
    int x0 = static_cast<int>(std::lround(offsetX + left * scale));
    int y0 = static_cast<int>(std::lround(offsetY + top * scale));
    int x1 = static_cast<int>(std::lround(offsetX + (left + width) * scale));
    int y1 = static_cast<int>(std::lround(offsetY + (top + height) * scale));
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

// ---- fonts and text ---------------------------------------------------------

FontFace resolveFace(const std::string& name) {
    // Matching ignores case and surrounding blanks, and the name is read as Latin-1.
    QString n = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())).trimmed().toLower();
    if (n == u"arial narrow") {
        // The static looks the face up once per process, so its availability is fixed at first
        // use.
        static const bool haveNarrow = QFontDatabase::hasFamily(QStringLiteral("Liberation Sans Narrow"));
        if (haveNarrow) return {QStringLiteral("Liberation Sans Narrow"), 100};
        // Without a narrow face, regular Liberation Sans is condensed to 82% stretch.
        return {QStringLiteral("Liberation Sans"), 82};
    }
    // An empty name means the default sans face.
    if (n == u"arial" || n == u"ms sans serif" || n == u"helvetica" || n.isEmpty())
        return {QStringLiteral("Liberation Sans"), 100};
    if (n == u"courier new" || n == u"courier") return {QStringLiteral("Liberation Mono"), 100};
    if (n == u"times new roman" || n == u"ms serif") return {QStringLiteral("Liberation Serif"), 100};
    // Unknown names pass through untrimmed and in their own case, and Qt's font matching picks the
    // face.
    return {QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())), 100};
}

QFont makeFont(const std::string& name, double pixelSize, bool bold, bool italic, double dpi) {
    FontFace face = resolveFace(name);
    QFont f(face.family);
    // The sans hint guides Qt's fallback when the family is not installed.
    f.setStyleHint(QFont::SansSerif);
    if (face.stretch != 100) f.setStretch(face.stretch);
    // Sizes are fractional (9.75, 10.8 points): a point size carries them, a pixel size would not.
    if (pixelSize > 0) f.setPointSizeF(pixelSize * 72.0 / (dpi > 0 ? dpi : 96.0));
    f.setBold(bold);
    f.setItalic(italic);
    // Kerning is off for every font made here, both for measuring and for drawing.
    f.setKerning(false);
    return f;
}

QString fromCaption(std::string_view text) {
    // 0x80..0x9F of the Windows code page; the rest is Latin-1.
    static const char16_t cp1252[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString s;
    s.reserve(static_cast<qsizetype>(text.size()));
    // Each byte yields one UTF-16 unit, so the result has as many characters as the input has
    // bytes.
    for (char ch : text) {
        // The cast keeps bytes above 0x7F from turning negative as plain char.
        auto c = static_cast<unsigned char>(ch);
        if (c >= 0x80 && c < 0xA0)
            s.append(QChar(cp1252[c - 0x80]));
        else
            s.append(QChar(c));
    }
    return s;
}

std::vector<QString> breakCaption(std::string_view caption, const QFontMetricsF& fm, double width) {
    std::vector<QString> out;
    auto wrap = [&](const QString& line) {
        // A line that fits is kept whole, blanks included; the 0.01 px slack absorbs rounding in
        // the measured widths.
        if (fm.horizontalAdvance(line) <= width + 0.01) {
            out.push_back(line);
            return;
        }
        const qsizetype n = line.size();
        auto fits = [&](qsizetype from, qsizetype to) { return fm.horizontalAdvance(line.mid(from, to - from)) <= width + 0.01; };
        qsizetype start = 0;
        while (start < n) {
            // Greedy: the longest run from `start` that fits and ends before a blank.
            qsizetype end = -1;
            // The scan moves blank to blank, and each word end that still fits moves end forward.
            // With room for "aa bb" but not "aa bb cc", end stops at 5, and the next pass starts
            // at "cc".
            for (qsizetype pos = start;;) {
                qsizetype j = line.indexOf(QLatin1Char(' '), pos);
                if (j < 0) j = n;
                // j == pos means a blank right after a blank or at the start, so no word ends
                // there.
                if (j > pos) {  // a word ends at j
                    if (!fits(start, j)) break;
                    end = j;
                }
                if (j == n) break;
                pos = j + 1;
            }
            // end < 0 only when even the first word from start does not fit.
            if (end < 0) {
                // A word wider than the label stays whole (and is clipped).
                end = start;
                while (end < n && line[end] == QLatin1Char(' ')) ++end;
                // end becomes the blank after that word, or the end of the line.
                end = line.indexOf(QLatin1Char(' '), end);
                if (end < 0) end = n;
            }
            out.push_back(line.mid(start, end - start));
            // Blanks at the break are dropped so the next line starts at a word. Each pass takes
            // at least one character, so the loop ends.
            start = end;
            while (start < n && line[start] == QLatin1Char(' ')) ++start;
        }
    };
    QString line;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        char c = caption[i];
        // CR ends a line even when it is empty, so "a\r\rb" gives "a", "" and "b" at any
        // non-negative width; CR LF counts as one break.
        if (c == '\r') {
            wrap(line);
            line.clear();
            if (i + 1 < caption.size() && caption[i + 1] == '\n') ++i;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // A lone line feed or other control character is not drawn.
        } else {
            // Converted one byte at a time with the same code-page table used for titles and list
            // items.
            line.append(fromCaption(std::string_view(&caption[i], 1)));
        }
    }
    wrap(line);
    return out;
}

QColor toQColor(plat::Colour c) {
    // Only the low byte of a system colour is read; unknown indexes fall back to button-face grey.
    if (c < 0) {
        // The old system colours (&H800000nn) that forms may name.
        switch (c & 0xFF) {
        case 0x05: return QColor(255, 255, 255);  // window background
        case 0x08: return QColor(0, 0, 0);        // window text
        case 0x0D: return QColor(0, 0, 128);      // highlight
        case 0x0E: return QColor(255, 255, 255);  // highlight text
        case 0x0F: return QColor(192, 192, 192);  // button face
        case 0x10: return QColor(128, 128, 128);  // button shadow
        case 0x12: return QColor(0, 0, 0);        // button text
        default: return QColor(192, 192, 192);
        }
    }
    // Otherwise red is the low byte, then green, then blue: 0x0000FF is pure red.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// ---- the window -------------------------------------------------------------

FormWindow::FormWindow(plat::Form& form, QtPlatform& platform, QWidget* parent)
    : QWidget(parent), form_(form), platform_(platform) {
    // paintEvent fills the exposed rect itself, so Qt does not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Strong focus lets the window take key presses after a click or tab.
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    // This is the default reporter; setFatalReporter can replace it.
    reportFatal_ = [this](const std::string& message) {
        QMessageBox::critical(nullptr, QString::fromLatin1(form_.Caption.c_str()),
                              QString::fromLocal8Bit(message.c_str()));
    };
    // Registers as the form's view so paintNow and ended calls come here; the destructor detaches
    // it.
    form_.setView(this);
    syncTitle();
}

FormWindow::~FormWindow() {
    // Detaching first stops the form from calling into a destroyed window. Dropping the stop hook
    // keeps a later wait from running a lambda that captures this.
    form_.setView(nullptr);
    platform_.requestStop(nullptr);
}

Mapping FormWindow::mapping() const {
    // Recomputed from the current widget size on each call, so a resize needs no handler.
    return Mapping::fit(width(), height(), form_.designWidth, form_.designHeight);
}

void FormWindow::syncTitle() {
    // Skips the work when the caption is unchanged, but sets the title while the window title is
    // still empty.
    if (title_ == form_.Caption && !windowTitle().isEmpty()) return;
    title_ = form_.Caption;
    setWindowTitle(fromCaption(title_));
}

// Runs one form event; an end or a fatal error ends the window at once.
template <class F>
void FormWindow::deliver(F&& f) {
    if (ended_) return;
    // dispatching_ marks form code on the stack, so closeEvent can tell that a close arrived
    // during a wait.
    dispatching_ = true;
    std::string fatal;
    bool stopped = false;
    try {
        f();
    } catch (const plat::EndProgram&) {
        // A thrown EndProgram, such as the one from the stop that closeEvent sets, is a normal
        // end.
        stopped = true;
    } catch (const std::exception& e) {
        fatal = e.what();
        // An exception with an empty message still counts as fatal.
        if (fatal.empty()) fatal = "unexpected error";
    } catch (...) {
        fatal = "unexpected error";
    }
    dispatching_ = false;
    // The handler may already have ended the window through ended(), and then nothing more is
    // done.
    if (ended_) return;
    if (!fatal.empty()) {
        std::fprintf(stderr, "%s\n", fatal.c_str());
        finish(1, fatal);
        return;
    }
    if (form_.ended() || stopped) {
        // The form's own exit code and fatal message win over a bare EndProgram, which exits with
        // 0.
        finish(form_.ended() ? form_.exitCode() : 0, form_.fatalMessage());
        return;
    }
    syncTitle();
    // A repaint is scheduled after every handled event, whether or not the form changed.
    update();
}

bool FormWindow::load() {
    deliver([&] { form_.load(); });
    return !ended_;
}

void FormWindow::paintNow() {
    if (ended_) return;
    syncTitle();
    // repaint() paints at once, so form code can show progress before it returns to the event
    // loop; a hidden window skips it.
    if (isVisible()) repaint();
}

void FormWindow::ended(int exitCode, const std::string& fatalMessage) { finish(exitCode, fatalMessage); }

void FormWindow::finish(int exitCode, const std::string& fatalMessage) {
    // Only the first end counts; later calls do nothing.
    if (ended_) return;
    ended_ = true;
    exitCode_ = exitCode;
    // A fatal message never exits with 0.
    if (!fatalMessage.empty() && exitCode_ == 0) exitCode_ = 1;
    // The stop hook is cleared because its lambda would end a form that is already over.
    platform_.requestStop(nullptr);
    // The window is hidden before any fatal message box appears.
    hide();
    if (!fatalMessage.empty() && reportFatal_) reportFatal_(fatalMessage);
    // Input already queued is dropped: every handler checks ended_ first.
    QCoreApplication::exit(exitCode_);
}

bool FormWindow::event(QEvent* e) {
    // Tab and Shift+Tab are keys like any other: no focus traversal.
    if (e->type() == QEvent::KeyPress) {
        // KeyPress is taken before QWidget::event, which would use Tab and Backtab to move focus.
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return true;
    }
    // Accepting ShortcutOverride makes keys that match shortcuts arrive as ordinary key presses.
    if (e->type() == QEvent::ShortcutOverride) {
        e->accept();
        return true;
    }
    return QWidget::event(e);
}

// Refusing focus moves is a second guard so Tab never leaves the window.
bool FormWindow::focusNextPrevChild(bool) { return false; }

void FormWindow::keyPressEvent(QKeyEvent* e) {
    // Accepted even when dropped, so the press does not pass to a parent.
    e->accept();
    if (ended_) return;
    auto k = translateKey(e->key(), e->modifiers());
    if (!k) return;
    deliver([&] { form_.keyDown(k->code, k->shift); });
}

void FormWindow::mouse(QMouseEvent* e, int kind) {
    e->accept();
    if (ended_) return;
    // Positions are in design twips; in the margins they fall outside the design and are passed on
    // unclamped.
    QPointF t = mapping().toTwips(e->position());
    float x = static_cast<float>(t.x()), y = static_cast<float>(t.y());
    int shift = shiftState(e->modifiers());
    // Kind 3 is a move, which reports every held button: left and right together give 3. Kinds 0,
    // 1 and 2 come from press, release and double click.
    if (kind == 3) {
        int buttons = buttonCode(e->buttons());
        deliver([&] { form_.mouseMove(x, y, buttons, shift); });
        return;
    }
    int button = buttonCode(e->button());
    // Press, release and double click report the one button that changed; buttons outside left,
    // right and middle are dropped.
    if (button == 0) return;
    switch (kind) {
    case 0: deliver([&] { form_.mouseDown(x, y, button, shift); }); break;
    case 1: deliver([&] { form_.mouseUp(x, y, button, shift); }); break;
    default: deliver([&] { form_.doubleClick(x, y, button, shift); }); break;
    }
}

void FormWindow::mousePressEvent(QMouseEvent* e) { mouse(e, 0); }
void FormWindow::mouseReleaseEvent(QMouseEvent* e) { mouse(e, 1); }
void FormWindow::mouseDoubleClickEvent(QMouseEvent* e) { mouse(e, 2); }
void FormWindow::mouseMoveEvent(QMouseEvent* e) { mouse(e, 3); }

void FormWindow::closeEvent(QCloseEvent* e) {
    if (ended_) {
        e->accept();
        return;
    }
    if (dispatching_) {
        // Closed during a wait inside a handler (where the window system does
        // not hold the close back as input): the wait ends the program, so no
        // later step of the handler runs.
        e->ignore();
        // The close is refused for now. The wait runs form_.end(), and the window closes when
        // deliver sees the end and calls finish.
        platform_.requestStop([this] { form_.end(); });
        return;
    }
    e->accept();
    // A close outside any handler ends with code 0.
    finish(0, std::string());
}

// ---- painting ---------------------------------------------------------------

const FormWindow::FontEntry& FormWindow::font(const std::string& name, float size, bool bold, bool italic) {
    FontKey key{name, size, bold, italic};
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    FontEntry e;
    // Drawing size: points to nominal pixels, times 15 to twips, times pixels per twip. 12 pt at
    // scale 0.1 gives 12·1.333·15·0.1 = 24 px.
    double px = size * kPixelsPerPoint * 15.0 * fontScale_;
    // Sizes under one pixel leave drawable false, but the entry is still cached so the test is not
    // repeated.
    if (size > 0 && px >= 1.0) {
        e.font = makeFont(name, px, bold, italic, fontDpi_);
        // Measured against this widget, so the widget's paint device sets the metrics.
        e.metrics = std::make_unique<QFontMetricsF>(e.font, this);
        e.ascent = e.metrics->ascent();
        e.underlinePos = e.metrics->underlinePos();
        // Line width is at least 1 px so underlines are never lost.
        e.underlineWidth = std::max(1.0, e.metrics->lineWidth());
        // Lines are spaced as the game measured them (lineHeight at the nominal
        // size), scaled, so the rows it sized a label for fit it.
        QFontMetricsF nominal(makeFont(name, size * kPixelsPerPoint, bold, italic, fontDpi_), this);
        // A 16 px nominal line at scale 0.1 gives 16·15·0.1 = 24 px, the same as lineHeight's 240
        // twips scaled.
        e.pitch = nominal.height() * 15.0 * fontScale_;
        e.drawable = true;
    }
    return fonts_.emplace(std::move(key), std::move(e)).first->second;
}

const FormWindow::TextLayout& FormWindow::layout(const plat::Label& l, const FontEntry& f, double width) {
    // Keyed by label address; an entry is rebuilt only when its font entry, width or caption
    // changes.
    TextLayout& t = layouts_[&l];
    // Comparing the FontEntry pointer is sound because paintEvent always clears fonts_ and
    // layouts_ together.
    if (t.font == &f && t.width == width && t.caption == l.Caption) return t;
    t.caption = l.Caption;
    t.width = width;
    t.font = &f;
    t.lines = breakCaption(l.Caption, *f.metrics, width);
    t.widths.clear();
    t.texts.clear();
    t.widest = 0;
    for (const QString& s : t.lines) {
        // Laid out once, then drawn from its cached glyphs on every paint.
        QStaticText st(s);
        st.setTextFormat(Qt::PlainText);
        st.setPerformanceHint(QStaticText::AggressiveCaching);
        st.prepare(QTransform(), f.font);
        t.texts.push_back(std::move(st));
        // The width of each line is kept for alignment and for the clip test in paintLabel.
        double w = f.metrics->horizontalAdvance(s);
        t.widths.push_back(w);
        t.widest = std::max(t.widest, w);
    }
    return t;
}

void FormWindow::paintLabel(QPainter& p, const plat::Label& l, const Mapping& m) {
    QRect r = m.toPixels(l.Left, l.Top, l.Width, l.Height);
    // A label that rounds to zero pixels draws nothing, not even its background.
    if (r.width() <= 0 || r.height() <= 0) return;
    if (l.BackStyle != 0) p.fillRect(r, toQColor(l.BackColor));
    QRect inner = r;
    if (l.BorderStyle != 0) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        // Shrinking by one keeps the 1 px outline inside r; the text then lays out inside the
        // outline.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        inner = r.adjusted(1, 1, -1, -1);
    }
    if (l.Caption.empty()) return;
    const FontEntry& f = font(l.FontName, l.FontSize, l.FontBold, l.FontItalic);
    if (!f.drawable) return;
    const TextLayout& t = layout(l, f, inner.width());
    // The clip is set only when a line is too wide or the rows are too tall, which spares save and
    // restore on most labels.
    const bool clip = t.widest > inner.width() || t.lines.size() * f.pitch > inner.height();
    if (clip) {
        p.save();
        p.setClipRect(inner, Qt::IntersectClip);
    }
    p.setFont(f.font);
    QColor fore = toQColor(l.ForeColor);
    p.setPen(fore);
    for (std::size_t i = 0; i < t.lines.size(); ++i) {
        // Rows step by pitch rather than by font height, so the row count matches what the form
        // measured.
        double top = inner.top() + i * f.pitch;
        // Drawing stops once a row would start more than a pixel below the inner area.
        if (top > inner.bottom() + 1) break;
        double w = t.widths[i];
        double x = inner.left();
        // With inner width 200 and a 120 px line, right alignment starts at +80 and centre at +40.
        if (l.Alignment == plat::align::Right)
            x = inner.left() + inner.width() - w;
        else if (l.Alignment == plat::align::Center)
            x = inner.left() + (inner.width() - w) / 2;
        double base = top + f.ascent;
        // Empty lines take a row but draw no text.
        if (!t.lines[i].isEmpty()) p.drawStaticText(QPointF(x, top), t.texts[i]);
        // Drawn by hand so that blanks show it too.
        if (l.FontUnderline && w > 0) {
            double uy = std::round(base + f.underlinePos);
            p.fillRect(QRectF(x, uy, w, std::round(f.underlineWidth)), fore);
        }
    }
    if (clip) p.restore();
}

void FormWindow::paintShape(QPainter& p, const plat::Shape& s, const Mapping& m) {
    QRect r = m.toPixels(s.Left, s.Top, s.Width, s.Height);
    if (r.width() <= 0 || r.height() <= 0) return;
    // ShapeKind 1 becomes the largest centred square: 100x60 becomes 60x60, shifted right by 20.
    if (s.ShapeKind == 1) {
        int side = std::min(r.width(), r.height());
        r = QRect(r.left() + (r.width() - side) / 2, r.top() + (r.height() - side) / 2, side, side);
    }
    if (s.BackStyle != 0) p.fillRect(r, toQColor(s.BackColor));
    // FillStyle 1 is transparent; values outside 0..7 fill solid.
    if (s.FillStyle != 1) {
        static const Qt::BrushStyle styles[] = {Qt::SolidPattern,  Qt::NoBrush,       Qt::HorPattern,
                                                Qt::VerPattern,    Qt::BDiagPattern,  Qt::FDiagPattern,
                                                Qt::CrossPattern,  Qt::DiagCrossPattern};
        Qt::BrushStyle style = s.FillStyle >= 0 && s.FillStyle < 8 ? styles[s.FillStyle] : Qt::SolidPattern;
        p.fillRect(r, QBrush(toQColor(s.FillColor), style));
    }
    if (s.BorderStyle != 0) {
        // Border width is in nominal pixels: times 15 to twips, times scale. 3 at scale 0.1 is
        // 4.5, which rounds to 5 px.
        int w = std::max(1, static_cast<int>(std::lround(s.BorderWidth * 15.0 * m.scale)));
        QColor c = toQColor(s.BorderColor);
        // Solid or wide borders are filled as four bands inside r; only 1 px borders use the
        // dashed pen styles.
        if (s.BorderStyle == 1 || w > 1) {
            // Inside the shape's bounds.
            w = std::min(w, (std::min(r.width(), r.height()) + 1) / 2);
            p.fillRect(QRect(r.left(), r.top(), r.width(), w), c);
            p.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), c);
            p.fillRect(QRect(r.left(), r.top(), w, r.height()), c);
            p.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), c);
        } else {
            static const Qt::PenStyle pens[] = {Qt::NoPen, Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                                Qt::DashDotLine, Qt::DashDotDotLine, Qt::SolidLine};
            // Styles 7 and above draw solid.
            QPen pen(c, 1, s.BorderStyle < 7 ? pens[s.BorderStyle] : Qt::SolidLine);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }
}

void FormWindow::paintLine(QPainter& p, const plat::Line& l, const Mapping& m) {
    // Uses the same width rule as shape borders.
    int w = std::max(1, static_cast<int>(std::lround(l.BorderWidth * 15.0 * m.scale)));
    // Flat caps end the line exactly at its end points.
    QPen pen(toQColor(l.BorderColor), w, Qt::SolidLine, Qt::FlatCap);
    p.setPen(pen);
    // The point form of toPixels does not snap the ends to whole pixels.
    p.drawLine(m.toPixels(l.X1, l.Y1), m.toPixels(l.X2, l.Y2));
}

void FormWindow::paintList(QPainter& p, const plat::ListBox& l, const Mapping& m) {
    QRect r = m.toPixels(l.Left, l.Top, l.Width, l.Height);
    if (r.width() <= 0 || r.height() <= 0) return;
    // A list box always gets its background and a grey frame.
    p.fillRect(r, toQColor(l.BackColor));
    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    QRect inner = r.adjusted(1, 1, -1, -1);
    const FontEntry& f = font(l.FontName, l.FontSize, l.FontBold, false);
    // The row height in twips is scaled to pixels.
    double row = l.rowHeight() * m.scale;
    // With a font too small to draw or no row height, only the frame is drawn.
    if (!f.drawable || !(row > 0)) return;
    p.save();
    p.setClipRect(inner, Qt::IntersectClip);
    p.setFont(f.font);
    QColor fore = toQColor(l.ForeColor);
    const QColor highlight(0, 0, 128), highlightText(255, 255, 255);
    // A negative TopIndex counts as 0.
    int first = std::max(0, l.TopIndex);
    for (int i = first; i < l.ListCount(); ++i) {
        double top = inner.top() + (i - first) * row;
        if (top > inner.bottom()) break;
        QRectF band(inner.left(), top, inner.width(), row);
        // The selected row gets a fixed navy highlight, whatever colours the list sets.
        bool selected = i == l.ListIndex();
        if (selected) p.fillRect(band, highlight);
        p.setPen(selected ? highlightText : fore);
        // Text starts 2 px in, with its baseline at top plus ascent; rows past the area are
        // clipped.
        p.drawText(QPointF(inner.left() + 2, top + f.ascent), fromCaption(l.List(i)));
    }
    p.restore();
}

void FormWindow::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    // The whole exposed rect gets the form colour first, which also covers the margins, since the
    // widget is opaque.
    p.fillRect(e->rect(), toQColor(form_.BackColor));
    const Mapping m = mapping();
    double dpi = logicalDpiY();
    // A change of scale or dpi drops every font and layout; layouts must go too, because they
    // point at font entries.
    if (m.scale != fontScale_ || dpi != fontDpi_) {
        layouts_.clear();
        fonts_.clear();
        fontScale_ = m.scale;
        fontDpi_ = dpi;
    }
    // Painting is clipped to the design area, so nothing spills into the margins.
    const QRect design = m.toPixels(0, 0, form_.designWidth, form_.designHeight);
    const QRect area = design & e->rect();
    if (area.isEmpty()) return;
    p.setClipRect(area);
    auto visible = [&](const plat::Control& c) {
        if (!c.Visible || c.parked()) return false;
        // Lines skip the bounds test and are left to the clip.
        if (c.kind() == plat::Kind::Line) return true;
        return m.toPixels(c.Left, c.Top, c.Width, c.Height).intersects(area);
    };
    // Painted back to front, so later controls in z-order cover earlier ones.
    for (const plat::Control* c : form_.zorder()) {
        if (!visible(*c)) continue;
        switch (c->kind()) {
        case plat::Kind::Label: paintLabel(p, static_cast<const plat::Label&>(*c), m); break;
        case plat::Kind::Shape: paintShape(p, static_cast<const plat::Shape&>(*c), m); break;
        case plat::Kind::Line: paintLine(p, static_cast<const plat::Line&>(*c), m); break;
        case plat::Kind::ListBox: paintList(p, static_cast<const plat::ListBox&>(*c), m); break;
        }
    }
    // Visible list boxes are painted again after everything else, so they sit above every other
    // control.
    for (const plat::ListBox* l : form_.listBoxes())
        if (visible(*l)) paintList(p, *l, m);
}

// ---- running ----------------------------------------------------------------

int runForm(plat::Form& form, QtPlatform& platform) {
    // The window lives on the stack, and its destructor detaches it from the form before runForm
    // returns.
    FormWindow window(form, platform);
    // When Form_Load ends the program, the window is never shown.
    if (!window.load()) return window.exitCode();
    // Full size even where no window manager maximises.
    if (QScreen* s = window.screen()) window.setGeometry(s->availableGeometry());
    window.showMaximized();
    window.activateWindow();
    window.setFocus();
    // Checked again because an exit requested before exec does not stop exec.
    if (window.hasEnded()) return window.exitCode();
    // Runs until finish calls QCoreApplication::exit.
    QApplication::exec();
    return window.exitCode();
}

int runProgram(int argc, char** argv, const std::function<std::unique_ptr<plat::Form>(plat::Platform&)>& make) {
    // The application comes first so the platform can take font metrics in lineHeight.
    QApplication app(argc, argv);
    QtPlatform platform;
    std::unique_ptr<plat::Form> form;
    try {
        form = make(platform);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        QMessageBox::critical(nullptr, QString(), QString::fromLocal8Bit(e.what()));
        // A form that fails to build is reported on stderr and in a message box, and nothing is
        // shown.
        return 1;
    }
    return runForm(*form, platform);
}

}  // namespace desktop
