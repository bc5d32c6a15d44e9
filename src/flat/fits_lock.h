#pragma once

#include <mutex>
#include <string>

// cfitsio keeps its error messages on one static stack that every thread
// shares: every call into it holds this lock, and a failed call's messages are
// read (and the stack emptied) before the lock is let go.
namespace ombrelune {

std::unique_lock<std::mutex> LockFits();

// cfitsio's text for `status` and every message on its stack, joined on one
// line; empties the stack. Call with the lock held.
std::string TakeFitsMessages(int status);

}  // namespace ombrelune
