// The file dialogs' name field offers completions in a popup list. On X a click
// outside a popup only closes it, so with the list open after a typed path the
// click on "Open" or "Save" did nothing and the user had to click again. The
// list now closes and the click goes on to the button (or whatever control it
// was made on) at once, as it does where popups pass such clicks on.
#pragma once

class QFileDialog;

namespace ondalis {

// Lets a click outside the completion list of the dialog's name field reach the
// control under the pointer. Call after the dialog's options are set (a native
// dialog has no such field, and is left alone).
void passClicksPastCompletions(QFileDialog *dialog);

}  // namespace ondalis
