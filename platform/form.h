#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/colours.h"
#include "platform/platform.h"

namespace plat {

class Form;
template <class T> class ControlArray;

// Positions at or right of this are parked: neither drawn nor hit.
constexpr float kParked = 30000.0f;

enum class Kind { Label, Shape, Line, ListBox };

class Control {
public:
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Kind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    int index() const { return index_; }
    Form& form() const { return *form_; }

    float Left = 0, Top = 0, Width = 0, Height = 0;
    bool Visible = true;

    virtual bool parked() const { return Left >= kParked; }
    bool contains(float x, float y) const {
        return x >= Left && x < Left + Width && y >= Top && y < Top + Height;
    }
    // 0 brings to the front of its layer, 1 sends to the back.
    void ZOrder(int position = 0);
    // Paint now, even in the middle of a handler.
    void Refresh();

protected:
    Control(Kind k) : kind_(k) {}

    void* array_ = nullptr;

private:
    friend class Form;
    Kind kind_;
    std::string name_;
    int index_ = 0;
    Form* form_ = nullptr;
};

namespace align {
constexpr int Left = 0, Right = 1, Center = 2;
}

class Label : public Control {
public:
    static constexpr Kind classKind = Kind::Label;
    Label() : Control(Kind::Label) {}

    std::string Caption;
    Colour ForeColor = vbBlack;
    Colour BackColor = vbGray;
    int BackStyle = 1;  // 0 transparent, 1 opaque
    int Alignment = align::Left;
    std::string FontName = "Arial";
    float FontSize = 8.25f;
    bool FontBold = false, FontItalic = false, FontUnderline = false;
    int BorderStyle = 0;  // 0 none, 1 single line

    ControlArray<Label>& array() const { return *static_cast<ControlArray<Label>*>(array_); }
};

class Shape : public Control {
public:
    static constexpr Kind classKind = Kind::Shape;
    Shape() : Control(Kind::Shape) {}
    int ShapeKind = 0;  // 0 rectangle, 1 square
    Colour FillColor = vbBlack;
    int FillStyle = 1;  // 0 solid, 1 transparent
    Colour BackColor = vbWhite;
    int BackStyle = 0;  // 0 transparent, 1 opaque
    Colour BorderColor = vbBlack;
    int BorderStyle = 1;  // 0 none, 1 solid
    float BorderWidth = 1;
};

class Line : public Control {
public:
    static constexpr Kind classKind = Kind::Line;
    Line() : Control(Kind::Line) {}
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    Colour BorderColor = vbBlack;
    float BorderWidth = 1;
    bool parked() const override { return X1 >= kParked && X2 >= kParked; }
};

class ListBox : public Control {
public:
    static constexpr Kind classKind = Kind::ListBox;
    ListBox() : Control(Kind::ListBox) {}

    Colour ForeColor = vbBlack;
    Colour BackColor = vbWhite;
    std::string FontName = "Arial";
    float FontSize = 8.25f;
    bool FontBold = false;

    void AddItem(const std::string& item) { items_.push_back(item); }
    // Empties the list and clears the selection; raises no Click.
    void Clear();
    int ListCount() const { return static_cast<int>(items_.size()); }
    const std::string& List(int i) const { return items_.at(static_cast<std::size_t>(i)); }
    // The selected item, or empty text when none is selected.
    std::string Text() const;
    int ListIndex() const { return listIndex_; }
    // Selecting from code raises Click when the selection changes (not when cleared).
    void setListIndex(int i);
    int TopIndex = 0;
    // Rows that fit the list's height.
    int visibleRows() const;
    // Height of one row in twips.
    double rowHeight() const;
    // The item row at y (twips of the form).
    int rowAt(float y) const;

    std::function<void()> Click;

private:
    friend class Form;
    void select(int i, bool always);
    std::vector<std::string> items_;
    int listIndex_ = -1;
};

// The elements of one control array, indexed as the game indexes them. The
// handlers are the array's and receive the element's index.
template <class T>
class ControlArray {
public:
    T& operator()(int i) const {
        auto it = items_.find(i);
        if (it == items_.end()) throw std::out_of_range(name_ + "(" + std::to_string(i) + ") does not exist");
        return *it->second;
    }
    T& operator[](int i) const { return (*this)(i); }
    bool has(int i) const { return items_.count(i) != 0; }
    int count() const { return static_cast<int>(items_.size()); }
    const std::string& name() const { return name_; }
    // The elements in index order.
    const std::map<int, T*>& items() const { return items_; }

    std::function<void(int index, int button, int shift, float x, float y)> MouseDown;
    std::function<void(int index)> Click;
    std::function<void(int index)> DblClick;
    std::function<void(int index, Control& source, float x, float y, int state)> DragOver;
    std::function<void(int index, Control& source, float x, float y)> DragDrop;

private:
    friend class Form;
    std::string name_;
    std::map<int, T*> items_;
};

// Raised by end(): the program stops at once.
struct EndProgram {};
// A fatal error: reported, and the program exits with a failure status.
struct FatalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What shows a form: the desktop window, or nothing in tests.
class FormView {
public:
    virtual ~FormView() = default;
    virtual void paintNow() = 0;
    virtual void ended(int exitCode, const std::string& fatalMessage) = 0;
};

// Drag states of DragOver.
namespace drag {
constexpr int Enter = 0, Leave = 1, Over = 2;
}

class Form {
public:
    explicit Form(Platform& p) : platform_(&p) {}
    virtual ~Form() = default;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    Platform& platform() const { return *platform_; }

    std::string Caption;
    Colour BackColor = vbNavy;
    // The design screen in twips, scaled to fill the window.
    float designWidth = 11996, designHeight = 8300;

    // Controls: create element `index` of the array `name` (made on first use).
    Label& addLabel(const std::string& name, int index = 0);
    Shape& addShape(const std::string& name, int index = 0);
    Line& addLine(const std::string& name, int index = 0);
    ListBox& addListBox(const std::string& name);
    ControlArray<Label>& labels(const std::string& name);
    ControlArray<Shape>& shapes(const std::string& name);
    ControlArray<Line>& lines(const std::string& name);

    // Drawing order, back to front; list boxes come after (above) the layer.
    const std::vector<Control*>& zorder() const { return layer_; }
    const std::vector<ListBox*>& listBoxes() const { return lists_; }
    std::size_t controlCount() const { return owned_.size(); }

    // The topmost control under (x, y) that takes the mouse, or none.
    Control* hitTest(float x, float y) const;

    // Handlers the game supplies.
    virtual void Form_Load() {}
    virtual void Form_KeyDown(int& keyCode, int shift) { (void)keyCode; (void)shift; }
    virtual void Form_Click() {}
    virtual void Form_DblClick() {}

    // Input from the desktop or a test; coordinates in twips of the design screen.
    void load();
    void keyDown(int keyCode, int shift);
    void mouseDown(float x, float y, int button, int shift);
    void mouseUp(float x, float y, int button, int shift);
    void mouseMove(float x, float y, int button, int shift);
    // The second press of a double-click.
    void doubleClick(float x, float y, int button, int shift);

    // Begin dragging a label (from a MouseDown handler).
    void beginDrag(Control& source);
    bool dragging() const { return dragSource_ != nullptr; }

    void Refresh();
    void wait(double seconds) { platform_->wait(seconds); }

    // Stop the program at once.
    [[noreturn]] void end();
    // Report a fatal error and stop with a failure status.
    [[noreturn]] void fatal(const std::string& message);

    bool ended() const { return ended_; }
    int exitCode() const { return exitCode_; }
    const std::string& fatalMessage() const { return fatalMessage_; }

    void setView(FormView* v) { view_ = v; }

private:
    friend class Control;
    template <class T> T& add(const std::string& name, int index);
    template <class T> ControlArray<T>& arrayOf(const std::string& name);
    template <class F> void dispatch(F&& f);
    void toFront(Control& c);
    void toBack(Control& c);
    void dragTo(float x, float y);
    Control* pressAt(float x, float y);

    Platform* platform_;
    FormView* view_ = nullptr;
    std::deque<std::unique_ptr<Control>> owned_;
    std::vector<Control*> layer_;
    std::vector<ListBox*> lists_;
    std::map<std::string, std::shared_ptr<void>> arrays_;

    Control* pressed_ = nullptr;   // control that took the press
    bool pressedForm_ = false;     // the press went to the form
    Control* dragSource_ = nullptr;
    Control* dragTarget_ = nullptr;
    bool ended_ = false;
    int exitCode_ = 0;
    std::string fatalMessage_;
};

}  // namespace plat
