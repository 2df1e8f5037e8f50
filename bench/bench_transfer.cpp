// Uploads and downloads one 50 MB file over loopback with the program's transfer workers (their
// notifications taken by an event loop, as the progress windows take them) and with the curl
// command line against the same server, alternating, and prints the throughput of each and their
// ratio (ours / curl; the goal is at least 0.8). Then measures how long an upload takes to give up
// when cancelled while the service has not answered yet: the progress window waits that long
// (the goal is a tenth of a second).

#include "machinestate.h"
#include "median.h"
#include "service/dnthread.h"
#include "service/obhttpfileup.h"
#include "service/upthread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <httplib.h>
#include <string>
#include <thread>

namespace {

// 52428800 bytes. The same figure decides whether a download is complete on disk and whether the
// server has received a whole upload.
constexpr qint64 kFileSize = 50 * 1024 * 1024;
constexpr int kRounds = 5;
constexpr int kCancelRounds = 9;
constexpr size_t kServeBlock = 1024 * 1024;
const char *const kAccepted = "<Response><Result>Success</Result><LmiPath>p</LmiPath><LmiUrl>u</LmiUrl>"
                              "<key1>1</key1><key2>2</key2><key3>3</key3></Response>";

// A xorshift generator whose low byte fills the content. It starts from a fixed state, so each run
// transfers the same bytes; the state must not be zero, because shifts and XORs would then give
// zero for ever.
std::string makeContent()
{
    std::string content(size_t(kFileSize), '\0');
    quint32 state = 2463534242u;
    for (char &c : content) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        c = char(state);
    }
    return content;
}

double seconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

// Runs one transfer worker to its end with an event loop that takes its notifications, as the
// progress window does; the seconds taken, or -1 when it failed.
double runWorker(CTransferThread &worker, const std::function<bool()> &start)
{
    QElapsedTimer timer;
    timer.start();
    QEventLoop loop;
    bool success = false;
    qint64 shown = 0;
    // Connected before the start so that no notification is missed. The queued connection with the
    // loop as context runs the lambda in this thread, inside exec(), so success and shown need no
    // lock, and a Finished sent before exec() begins still waits in the queue.
    QObject::connect(
        &worker, &CTransferThread::Notified, &loop,
        [&](CTransferThread::Notify code, qint64 value) {
            if (code == CTransferThread::Notify::Progress)
                shown = worker.TakeCurrent();
            if (code == CTransferThread::Notify::Finished) {
                success = value != 0;
                loop.quit();
            }
        },
        Qt::QueuedConnection);
    // Returns before the event loop is entered, since only a Finished notification ends that loop.
    if (!start())
        return -1;
    loop.exec();
    // The time is read after this wait, so it includes the worker's winding down after its last
    // notification.
    worker.Wait();
    // A transfer that reported success but never showed any progress counts as failed too. The -1
    // is what main looks for before it prints a result.
    return success && shown > 0 ? seconds(timer) : -1;
}

double oursDownload(const QString &url, const QString &path)
{
    CDnThread worker;
    const double time = runWorker(worker, [&] { return worker.Start(url, path); });
    // The worker's own success is not enough: the file on disk must also have the full size.
    return QFileInfo(path).size() == kFileSize ? time : -1;
}

double oursUpload(const QString &url, const QString &path)
{
    CUpThread worker;
    return runWorker(worker, [&] { return worker.Start(url, path, QStringLiteral("demo_P01_key")); });
}

// curl's own measure of the transfer (connect to last byte), so its process start-up is not counted.
double curlRun(const QStringList &arguments)
{
    QProcess curl;
    // With -f an HTTP error becomes a non-zero exit code, and -w prints the total time on standard
    // output after the transfer.
    curl.start(QStringLiteral("curl"), QStringList {"-s", "-S", "-f", "-w", "%{time_total}"} + arguments);
    if (!curl.waitForFinished(-1) || curl.exitCode() != 0)
        return -1;
    const QByteArray output = curl.readAllStandardOutput();
    // Takes the text after the last newline; without one, lastIndexOf() gives -1 and the whole
    // output is parsed. Text that is no number gives 0, which main rejects as a failure.
    return output.mid(output.lastIndexOf('\n') + 1).toDouble();
}

// Turns median seconds into throughput: 50 MB in a median of 0.05 s is 1000 MB/s. A ratio above 1
// means the program's own worker is the faster.
void report(const char *what, const std::vector<double> &ours, const std::vector<double> &curl)
{
    const double mb = double(kFileSize) / (1024 * 1024);
    const double oursRate = mb / median(ours);
    const double curlRate = mb / median(curl);
    std::printf("%-9s ours %7.1f MB/s   curl %7.1f MB/s   ratio %.2f\n", what, oursRate, curlRate, oursRate / curlRate);
}

} // namespace

// One upload whose answer the server holds back; cancelled once the server holds it.
double cancelLatency(const QString &url, std::atomic<bool> &holding)
{
    // Reset before the canceller starts; the value left by the round before would make it cancel
    // before the server has this request.
    holding = false;
    CObHttpFileUp upload;
    QElapsedTimer clock;
    std::thread canceller([&] {
        while (!holding)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Started before the flag is raised, so the whole reaction to the cancel is measured.
        clock.start();
        upload.m_bCancel = true;
    });
    QByteArray answer;
    // Blocks this thread until the upload ends, which is why the cancel has to come from another
    // one.
    const bool sent = upload.PostFile(QStringLiteral("a.zip"), url, "abc", answer);
    const double waited = seconds(clock);
    canceller.join();
    // An upload that went through was not cancelled, so it has no latency to report and counts as
    // a failure.
    return sent ? -1 : waited;
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::printf("load before: %s\n", loadAverage().constData());
    QTemporaryDir folder;
    const std::string content = makeContent();
    const QString source = folder.filePath(QStringLiteral("package.zip"));
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly) || file.write(content.data(), qint64(content.size())) != kFileSize)
        return 1;
    // Closing writes out what is still buffered; the workers and curl open the file by its path
    // afterwards.
    file.close();

    httplib::Server server;
    server.Get("/file", [&content](const httplib::Request &, httplib::Response &response) {
        // Served straight from memory, so the server reads no disk. httplib calls the provider
        // again with the next offset until everything is sent, here at most 1 MB per call, so at
        // least 50 calls.
        response.set_content_provider(content.size(), "application/octet-stream",
            [&content](size_t offset, size_t length, httplib::DataSink &sink) {
                return sink.write(content.data() + offset, std::min(length, kServeBlock));
            });
    });
    server.Post(
        "/upload", [](const httplib::Request &, httplib::Response &response, const httplib::ContentReader &reader) {
            size_t received = 0;
            // The body is counted piece by piece and not kept. The count covers the contents of
            // the form's parts without their boundaries and headers.
            reader([](const httplib::MultipartFormData &) { return true; },
                [&received](const char *, size_t length) {
                    received += length;
                    return true;
                });
            response.set_content(
                received == size_t(kFileSize) ? kAccepted : "<Response><Result>short</Result></Response>", "text/xml");
        });
    std::atomic<bool> holding = false;
    std::atomic<bool> stopping = false;
    server.Post("/held", [&](const httplib::Request &, httplib::Response &response) {
        holding = true;
        // Holds the answer for about five seconds at most, in steps of 10 ms so that the end of
        // the benchmark is noticed soon.
        for (int waited = 0; waited < 5000 && !stopping; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        response.set_content(kAccepted, "text/xml");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&server] { server.listen_after_bind(); });
    // Requests start only once the server is running.
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);
    const QString target = folder.filePath(QStringLiteral("down.bin"));
    std::vector<double> oursDown, curlDown, oursUp, curlUp;
    for (int round = 0; round < kRounds; ++round) {
        const bool oursFirst = round % 2 == 0;
        const std::function<void()> runs[] = {
            [&] { oursDown.push_back(oursDownload(base + "/file", target)); },
            [&] {
                curlDown.push_back(curlRun({"-o", target, base + "/file"}));
            },
            [&] { oursUp.push_back(oursUpload(base + "/upload", source)); },
            [&] {
                // The reply goes to /dev/null because curlRun expects nothing but the time on
                // standard output.
                curlUp.push_back(curlRun(
                    {"-o", "/dev/null", "-F", "SCRIPT_DOC_NM=@" + source + ";type=image/jpeg", base + "/upload"}));
            },
        };
        // Even rounds run ours before curl, odd rounds curl before ours, the download pair ahead
        // of the upload pair in both.
        for (int i : oursFirst ? std::vector {0, 1, 2, 3} : std::vector {1, 0, 3, 2})
            runs[i]();
    }
    std::vector<double> cancels;
    for (int round = 0; round < kCancelRounds; ++round)
        cancels.push_back(cancelLatency(base + "/held", holding));
    // Set before stop() and join(): a handler may still be holding the answer of the last
    // cancelled upload, and the server thread ends only after its handlers have returned.
    stopping = true;
    server.stop();
    serving.join();

    // Checked before any median is taken, because a single -1 among the samples would distort the
    // result without being seen.
    for (const auto *times : {&oursDown, &curlDown, &oursUp, &curlUp, &cancels}) {
        if (std::any_of(times->begin(), times->end(), [](double t) { return t <= 0; })) {
            std::fprintf(stderr, "a transfer failed\n");
            return 1;
        }
    }
    std::printf("%d rounds of %lld MB over loopback, medians:\n", kRounds, kFileSize / (1024 * 1024));
    report("download", oursDown, curlDown);
    report("upload", oursUp, curlUp);
    std::printf("cancel while the answer is awaited: %.0f ms (median of %d)\n", median(cancels) * 1000, kCancelRounds);
    std::printf("load after: %s\n", loadAverage().constData());
    return 0;
}
