// The texts that the layer itself shows or gives a screen reader, in one
// place, the same on every back end. The program's own texts (captions,
// title) come from its description; these are the layer's.
#pragma once

namespace toolkit::texts {

// The message reported for an error object that carries no text of its own.
inline constexpr char kUnknownError[] = "Unknown error";
// The error box's icon, as a screen reader names it: in the program's language.
inline constexpr char kErrorIconName[] = "Ошибка";
// The error box's two buttons.
inline constexpr char kOk[] = "OK";
inline constexpr char kCancel[] = "Cancel";

}  // namespace toolkit::texts
