#include "rowbands.h"

#include "backgroundpool.h"

#include <QFuture>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <vector>

namespace {

// Fewer rows than this are not worth waking another thread for.
constexpr int kMinRowsPerBand = 64;

} // namespace

void InRowBands(int rows, const std::function<void(int first, int end)> &work)
{
    const int bands = std::clamp(QThread::idealThreadCount(), 1, std::max(rows / kMinRowsPerBand, 1));
    const int perBand = ((rows + bands - 1) / bands + 1) / 2 * 2; // even: bands start on even rows
    std::vector<QFuture<void>> others;
    for (int first = perBand; first < rows; first += perBand)
        others.push_back(QtConcurrent::run(
            &BackgroundPool(), [&work, first, end = std::min(first + perBand, rows)] { work(first, end); }));
    work(0, std::min(perBand, rows));
    for (QFuture<void> &other : others)
        other.waitForFinished();
}
