// What the layer tells assistive technology (a screen reader such as Orca,
// which reads AT-SPI on Linux) about its windows and controls, through Qt's
// accessibility interfaces.
//
// - A form is a frame (Qt's Window role) named by its caption.
// - A label is a label (StaticText) whose name and text are its caption with
//   the blanks at its end trimmed (a stored AccessibleName names it instead).
// - An output (a label with a LabelledBy, TLabel::AnnouncesCaption) is a
//   notification instead, named by what it is and what it shows ("перенос
//   False", results_announcement.h), and labelled by no relation: Orca 43
//   names a notification by its label, and the carry and the sum would both
//   be "И". The results after a click are spoken as one sentence
//   (qt/results_announcer.cpp).
// - The error box is an alert whose text is the text it shows.
// Every other control keeps Qt's own interface, which reads the stored
// AccessibleName and AccessibleDescription from the widget.
#pragma once

class QString;
class QWidget;

#include <string>

namespace toolkit::qt {

class LabelWidget;

// Installs the layer's interfaces with Qt; once only, however often it is
// called. An interface is made when a widget is first asked for, so this must
// run before the layer's widgets are created.
void InstallAccessibility();

// Tells a reader that what it hears of the label is now `heard` (it was
// `heardBefore`): its name (when the caption names it) and then its text.
// TLabel decides when.
void AnnounceCaption(LabelWidget& label, const std::string& heard, const std::string& heardBefore);

// Makes the window `box` an alert whose text is `text`, the text it shows.
// Qt keeps the interface it makes for a widget, so this must come before the
// box is shown.
void ExposeAsAlert(QWidget& box, const QString& text);

}  // namespace toolkit::qt
