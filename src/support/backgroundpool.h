#pragma once

class QThreadPool;

// The threads for the program's own work in the background: the bands of a remap or a halving, the
// pictures the history keeps written to disk, the photographs being added. A band still queued
// behind longer work is run by the thread that waits for it. Qt's global pool is left to Qt, which
// spreads image conversions, smooth scaling and drawing over it while the calling thread (often the
// window's) waits for the parts: work of ours queued there would hold the window still until it ended.
QThreadPool &BackgroundPool();
