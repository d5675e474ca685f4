// The heap of a short command on transparent huge pages.
//
// A query keeps its result rows in many small allocations: a season's listing
// at a fixed time is 1 to 2 MiB of heap, touched once. Each fresh 4 KiB page
// costs a page fault, and on a virtual machine a fault can cost as much as
// reading a few pages of the database. One huge page maps 2 MiB at one fault.
#pragma once

namespace ondalis {

// Puts what the heap grows into from now on onto transparent huge pages where
// the kernel offers them (madvise mode or always), and keeps blocks of up to
// 1 MiB on the heap rather than mapping each on its own. Call it first thing in
// main(). It changes only where memory comes from: without glibc's allocator
// or huge pages it does nothing, and it reports nothing. Returns whether the
// heap was advised.
bool putHeapOnHugePages();

}  // namespace ondalis
