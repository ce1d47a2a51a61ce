#pragma once

#include <functional>

namespace gb {

/// Where the data folder's files become durable. Natively a file is durable once its writer
/// returns (the save writer syncs each replace). In the browser the folder is a copy in memory of
/// the page's IndexedDB store: a write lands in memory, and only a sync puts it in the store,
/// asynchronously, one sync at a time.
namespace FileSync {

/// True where written files need a sync to become durable (the web build).
bool Needed();
/// Something in the data folder changed; the next `Flush` copies it out.
void NoteChanged();
/// Copies what changed to durable storage. `done(ok)` runs on the main thread once everything
/// written before this call is durable (or the copy failed); natively at once. A flush asked for
/// while another runs follows it.
void Flush(std::function<void(bool ok)> done = {});
/// Flushes in progress or waiting (0 natively).
int InFlight();

}  // namespace FileSync

}  // namespace gb
