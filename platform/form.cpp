/*
 * Implements the Form's controls, building, hit testing and input routing. The form owns every
 * control through owned_, keeps labels, shapes and lines in layer_ from back to front, and keeps
 * list boxes in lists_ above them; control arrays are made on first use, keyed by kind and name.
 * Each input entry point runs its work through dispatch, which turns EndProgram and any
 * std::exception into an ended form and tells the view, after which input is ignored. A press
 * records pressed_, a drag runs from beginDrag through mouseMove to mouseUp, and a click needs
 * press and release on the same label.
 */
#include "platform/form.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace plat {

// ---- controls ----

void Control::ZOrder(int position) {
    if (!form_ || kind_ == Kind::ListBox) return;  // list boxes always stay above
    // Any nonzero position sends the control to the back, not only 1.
    if (position == 0)
        form_->toFront(*this);
    else
        form_->toBack(*this);
}

void Control::Refresh() {
    if (form_) form_->Refresh();
}

void ListBox::Clear() {
    items_.clear();
    listIndex_ = -1;
    // TopIndex resets too, so a refilled list starts scrolled to its top.
    TopIndex = 0;
}

std::string ListBox::Text() const {
    if (listIndex_ < 0 || listIndex_ >= ListCount()) return {};
    return items_[static_cast<std::size_t>(listIndex_)];
}

double ListBox::rowHeight() const {
    double h = form().platform().lineHeight(FontName, FontSize);
    // A zero or negative line height becomes 1 so rowAt and visibleRows never divide by zero.
    return h > 0 ? h : 1;
}

int ListBox::rowAt(float y) const {
    // Rows count from the list's Top: with Top 100, the fixed 8.25 * 23 = 189.75 twips per row and
    // TopIndex 2, y = 500 gives 2 + floor(400 / 189.75) = 4. A row past the items is later ignored
    // by select.
    return TopIndex + static_cast<int>(std::floor((y - Top) / rowHeight()));
}

int ListBox::visibleRows() const {
    // At least one row, so select always has room to scroll the choice into view.
    return std::max(1, static_cast<int>(std::floor(Height / rowHeight())));
}

void ListBox::select(int i, bool always) {
    if (i < 0 || i >= ListCount()) return;
    // always lets a mouse press on the selected row raise Click again; code and keys raise it only
    // on a change.
    if (i == listIndex_ && !always) return;
    listIndex_ = i;
    int rows = visibleRows();
    // Scrolls just enough to show i: with 5 visible rows and TopIndex 0, selecting 7 sets TopIndex
    // to 7 - 5 + 1 = 3.
    if (i < TopIndex) TopIndex = i;
    if (i >= TopIndex + rows) TopIndex = i - rows + 1;
    if (Click) Click();
}

void ListBox::setListIndex(int i) {
    // Any negative index clears the selection without Click and leaves TopIndex as it is.
    if (i < 0) {
        listIndex_ = -1;
        return;
    }
    select(i, false);
}

// ---- building ----

template <class T>
ControlArray<T>& Form::arrayOf(const std::string& name) {
    // The kind number prefixes the key so a label array and a shape array may share one name.
    std::string key = std::to_string(static_cast<int>(T::classKind)) + ":" + name;
    auto it = arrays_.find(key);
    if (it == arrays_.end()) {
        auto arr = std::make_shared<ControlArray<T>>();
        arr->name_ = name;
        it = arrays_.emplace(key, arr).first;
    }
    // The cast holds only because the key fixes the type the entry was created with.
    return *static_cast<ControlArray<T>*>(it->second.get());
}

template <class T>
T& Form::add(const std::string& name, int index) {
    ControlArray<T>& arr = arrayOf<T>(name);
    // Each index is unique within its array; adding it twice throws logic_error.
    if (arr.has(index)) throw std::logic_error(name + "(" + std::to_string(index) + ") already exists");
    auto c = std::make_unique<T>();
    T& ref = *c;
    ref.form_ = this;
    ref.name_ = name;
    ref.index_ = index;
    ref.array_ = &arr;
    // Each control lives in its own heap block owned by owned_, so the pointers held by the array,
    // layer_ and lists_ stay valid for the form's life.
    arr.items_[index] = &ref;
    owned_.push_back(std::move(c));
    return ref;
}

Label& Form::addLabel(const std::string& name, int index) {
    Label& l = add<Label>(name, index);
    // New labels, shapes and lines go to the front of the layer.
    layer_.push_back(&l);
    return l;
}

Shape& Form::addShape(const std::string& name, int index) {
    Shape& s = add<Shape>(name, index);
    layer_.push_back(&s);
    return s;
}

Line& Form::addLine(const std::string& name, int index) {
    Line& l = add<Line>(name, index);
    layer_.push_back(&l);
    return l;
}

ListBox& Form::addListBox(const std::string& name) {
    // A list box is always element 0 of its array, and only the first one added answers Up and
    // Down.
    ListBox& l = add<ListBox>(name, 0);
    lists_.push_back(&l);
    return l;
}

ControlArray<Label>& Form::labels(const std::string& name) { return arrayOf<Label>(name); }
ControlArray<Shape>& Form::shapes(const std::string& name) { return arrayOf<Shape>(name); }
ControlArray<Line>& Form::lines(const std::string& name) { return arrayOf<Line>(name); }

void Form::toFront(Control& c) {
    // A control already at the front, or absent from layer_ like a list box, is left where it is.
    if (!layer_.empty() && layer_.back() == &c) return;
    auto it = std::find(layer_.begin(), layer_.end(), &c);
    if (it == layer_.end()) return;
    layer_.erase(it);
    layer_.push_back(&c);
}

void Form::toBack(Control& c) {
    if (!layer_.empty() && layer_.front() == &c) return;
    auto it = std::find(layer_.begin(), layer_.end(), &c);
    if (it == layer_.end()) return;
    layer_.erase(it);
    layer_.insert(layer_.begin(), &c);
}

// ---- hit testing ----

Control* Form::hitTest(float x, float y) const {
    // List boxes are tested first, newest first, because they draw above every layer control.
    for (auto it = lists_.rbegin(); it != lists_.rend(); ++it) {
        ListBox* l = *it;
        if (l->Visible && !l->parked() && l->contains(x, y)) return l;
    }
    // Shapes and lines let the mouse through to what lies below.
    for (auto it = layer_.rbegin(); it != layer_.rend(); ++it) {
        Control* c = *it;
        if (c->kind() == Kind::Label && c->Visible && !c->parked() && c->contains(x, y)) return c;
    }
    return nullptr;
}

// ---- events ----

template <class F>
void Form::dispatch(F&& f) {
    // Once ended, every later event is dropped, so nothing runs after end() or a fatal error.
    if (ended_) return;
    try {
        f();
    } catch (const EndProgram&) {
        ended_ = true;
        exitCode_ = 0;
        pressed_ = dragSource_ = dragTarget_ = nullptr;
        if (view_) view_->ended(0, {});
    } catch (const std::exception& e) {
        ended_ = true;
        exitCode_ = 1;
        fatalMessage_ = e.what();
        pressed_ = dragSource_ = dragTarget_ = nullptr;
        std::cerr << "fatal error: " << fatalMessage_ << std::endl;
        if (view_) view_->ended(1, fatalMessage_);
    }
}

void Form::end() { throw EndProgram{}; }

void Form::fatal(const std::string& message) { throw FatalError(message); }

void Form::Refresh() {
    if (view_) view_->paintNow();
}

void Form::load() {
    dispatch([&] { Form_Load(); });
}

void Form::keyDown(int keyCode, int shift) {
    dispatch([&] {
        // k is a copy that Form_KeyDown may change by reference; setting it to anything but 38 or
        // 40 (Up and Down in keys.h) keeps the list box still.
        int k = keyCode;
        Form_KeyDown(k, shift);
        // The list box holds the focus and answers Up and Down after the form.
        if ((k == 38 || k == 40) && !lists_.empty()) {
            ListBox& l = *lists_.front();
            if (l.ListCount() == 0) return;
            // With no selection either key picks row 0; otherwise it steps one row and clamps, so
            // Down on the last row selects it again and raises no Click.
            int i = l.listIndex_ < 0 ? 0 : l.listIndex_ + (k == 40 ? 1 : -1);
            i = std::clamp(i, 0, l.ListCount() - 1);
            l.select(i, false);
        }
    });
}

// A new press forgets the last one and any drag; returns the control pressed.
Control* Form::pressAt(float x, float y) {
    pressedForm_ = false;
    dragSource_ = dragTarget_ = nullptr;
    pressed_ = hitTest(x, y);
    return pressed_;
}

void Form::mouseDown(float x, float y, int button, int shift) {
    dispatch([&] {
        Control* c = pressAt(x, y);
        if (!c) {
            // Shapes and lines are never hit, so pressing on them counts as pressing the form.
            pressedForm_ = true;
            return;
        }
        if (c->kind() == Kind::Label) {
            auto& arr = static_cast<Label*>(c)->array();
            // The handler gets coordinates relative to the label's top-left corner and may call
            // beginDrag from there.
            if (arr.MouseDown) arr.MouseDown(c->index(), button, shift, x - c->Left, y - c->Top);
        } else if (c->kind() == Kind::ListBox && button == 1) {
            auto* l = static_cast<ListBox*>(c);
            // A left press selects the row under the pointer and raises Click even if it is
            // already selected; a row past the last item does nothing.
            l->select(l->rowAt(y), true);
        }
    });
}

void Form::beginDrag(Control& source) {
    dragSource_ = &source;
    dragTarget_ = nullptr;
}

void Form::dragTo(float x, float y) {
    Control* t = hitTest(x, y);
    auto handler = [](Control* c) -> ControlArray<Label>* {
        if (!c || c->kind() != Kind::Label) return nullptr;
        auto& arr = static_cast<Label*>(c)->array();
        return arr.DragOver ? &arr : nullptr;
    };
    // When the target changes the old one gets Leave and the new one Enter; on the same target
    // only Over is sent, each with the point relative to that label's corner.
    if (t != dragTarget_) {
        Control* old = dragTarget_;
        dragTarget_ = t;
        if (auto* a = handler(old)) a->DragOver(old->index(), *dragSource_, x - old->Left, y - old->Top, drag::Leave);
        if (!dragSource_) return;  // the leave handler may have ended the drag
        if (auto* a = handler(t)) a->DragOver(t->index(), *dragSource_, x - t->Left, y - t->Top, drag::Enter);
    } else if (auto* a = handler(t)) {
        a->DragOver(t->index(), *dragSource_, x - t->Left, y - t->Top, drag::Over);
    }
}

void Form::mouseMove(float x, float y, int, int) {
    dispatch([&] {
        if (dragSource_) dragTo(x, y);
    });
}

void Form::mouseUp(float x, float y, int button, int) {
    dispatch([&] {
        Control* pressed = pressed_;
        bool pressedForm = pressedForm_;
        pressed_ = nullptr;
        pressedForm_ = false;
        Control* t = hitTest(x, y);
        // The drag is cleared before DragDrop runs, so the handler may begin another; a drop on
        // nothing or on a non-label is lost, and no click follows a drag.
        if (dragSource_) {
            Control* src = dragSource_;
            dragSource_ = dragTarget_ = nullptr;
            if (t && t->kind() == Kind::Label) {
                auto& arr = static_cast<Label*>(t)->array();
                if (arr.DragDrop) arr.DragDrop(t->index(), *src, x - t->Left, y - t->Top);
            }
            return;
        }
        if (button != 1) return;
        // A label is clicked only when press and release land on that same label; pressing one and
        // releasing on another clicks neither.
        if (pressed && t == pressed && t->kind() == Kind::Label) {
            auto& arr = static_cast<Label*>(t)->array();
            if (arr.Click) arr.Click(t->index());
        } else if (pressedForm && !t) {
            Form_Click();
        }
    });
}

void Form::doubleClick(float x, float y, int button, int shift) {
    // A double-click with any other button acts as a plain press.
    if (button != 1) {
        mouseDown(x, y, button, shift);
        return;
    }
    dispatch([&] {
        Control* c = pressAt(x, y);
        pressed_ = nullptr;  // the release after a double-click clicks nothing
        if (!c) {
            Form_DblClick();
        } else if (c->kind() == Kind::Label) {
            auto& arr = static_cast<Label*>(c)->array();
            if (arr.DblClick) arr.DblClick(c->index());
        } else if (c->kind() == Kind::ListBox) {
            auto* l = static_cast<ListBox*>(c);
            l->select(l->rowAt(y), true);
        }
    });
}

}  // namespace plat
