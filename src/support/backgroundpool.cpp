#include "backgroundpool.h"

#include <QThreadPool>

QThreadPool &BackgroundPool()
{
    static QThreadPool pool; // a thread for each processor
    return pool;
}
