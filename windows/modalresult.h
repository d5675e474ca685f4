// The results a modal window closes with, as QDialog::exec() returns them.
// Closing a window by its frame (or Esc) gives mrCancel.
#pragma once

namespace ondalis {

enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrNo = 7 };

}  // namespace ondalis
