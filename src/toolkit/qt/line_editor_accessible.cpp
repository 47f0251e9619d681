/*
 * Presents a line editor to assistive technology as one editable text field without children. The
 * accessible object keeps no state of its own: each query is answered from the widget or its model
 * at the moment of the call, and edits go through the editor's public methods. Qt obtains the
 * object from a factory, which has to be installed before an interface is first requested for an
 * editor.
 */
#include "toolkit/qt/line_editor_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <algorithm>

#include "toolkit/qt/line_editor.h"

namespace toolkit::qt {

namespace {

// Lets assistive technology read the text, the cursor and the selection and
// change the text, as it does for QLineEdit.
class LineEditorAccessible : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface {
public:
    explicit LineEditorAccessible(LineEditor* editor) : QAccessibleWidget(editor, QAccessible::EditableText) {}

    LineEditor* Editor() const { return static_cast<LineEditor*>(widget()); }

    // The casts matter because the result travels as void*: each interface is a different base
    // subobject, and a plain this could point the caller at the wrong one.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The style's stand-in is no part of what a reader sees: like QLineEdit, no children.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Editor()->text();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value) Editor()->setText(text);
        else QAccessibleWidget::setText(t, text);
    }

    // QAccessibleTextInterface
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        // The editor reports -1 for both ends when nothing is selected; this check keeps that from
        // the reader, who gets 0 and 0 instead.
        if (index == 0 && Editor()->hasSelectedText()) {
            *start = Editor()->selectionStart();
            *end = Editor()->selectionEnd();
        }
    }
    int selectionCount() const override { return Editor()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) Editor()->deselect();
    }
    // The reader gives an end, the editor wants a length: 3 to 7 becomes start 3, length 4. There
    // is a single selection, so addSelection lands here too and replaces it.
    void setSelection(int index, int start, int end) override {
        if (index == 0) Editor()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return Editor()->cursorPosition(); }
    void setCursorPosition(int position) override { Editor()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        const QStringView all(Editor()->model().Text());
        // The end is clamped against the already clamped start, so the length cannot be negative:
        // in a text of 5, (3, 99) yields 3 to 5 and (4, 2) yields nothing.
        start = std::clamp(start, 0, static_cast<int>(all.size()));
        end = std::clamp(end, start, static_cast<int>(all.size()));
        return all.mid(start, end - start).toString();
    }
    int characterCount() const override { return Editor()->model().Size(); }
    QRect characterRect(int offset) const override {
        const QRect local = Editor()->characterRect(offset);
        // A character outside the laid-out part has no place on screen, and mapping its null
        // rectangle would invent one.
        if (local.isNull()) return {};
        return QRect(Editor()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override { return Editor()->positionAt(Editor()->mapFromGlobal(point)); }
    // Scrolling is a side effect of moving the cursor, which the layout keeps in view; the end is
    // ignored.
    void scrollToSubstring(int start, int) override { Editor()->setCursorPosition(start); }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

    // QAccessibleEditableTextInterface
    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    // Insertion and deletion also come through here, as an empty range or an empty text. The
    // selection must be set first, because insert replaces whatever is selected.
    void replaceText(int start, int end, const QString& text) override {
        Editor()->setSelection(start, end - start);
        Editor()->insert(text);
    }
};

QAccessibleInterface* AccessibleFactory(const QString& key, QObject* object) {
    // Qt also asks with the names of base classes, so a subclass of the editor is matched in its
    // turn. Null leaves the object to other factories.
    if (key == QLatin1String(LineEditor::staticMetaObject.className()) && object && object->isWidgetType())
        return new LineEditorAccessible(static_cast<LineEditor*>(object));
    return nullptr;
}

}  // namespace

void InstallLineEditorAccessibility() {
    // The static's initializer runs once however often this is called; the comma expression gives
    // the void call a value to store.
    static const bool installed = (QAccessible::installFactory(AccessibleFactory), true);
    (void)installed;
}

}  // namespace toolkit::qt
