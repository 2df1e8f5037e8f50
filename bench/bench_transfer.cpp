// Uploads and downloads one 50 MB file over loopback with the program's HTTP classes and with the
// curl command line against the same server, alternating, and prints the throughput of each and
// their ratio (ours / curl; the goal is at least 0.8).

#include "service/obhttpdown.h"
#include "service/obhttpfileup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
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

constexpr qint64 kFileSize = 50 * 1024 * 1024;
constexpr int kRounds = 5;
constexpr size_t kServeBlock = 1024 * 1024;
constexpr int kDownloadChunk = 1024; // what the program's download worker reads per chunk
constexpr int kUploadChunk = 4096; // what the program's upload worker sends per chunk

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

// The download worker's way: every chunk written to the file and its position published.
class FileDown final : public CObHttpDown
{
public:
    explicit FileDown(QFile &file)
        : CObHttpDown(QStringLiteral("LmEditor"))
        , m_file(file)
    { }
    bool OnReceive(qint64, qint64 current, const char *data, int length) override
    {
        progress.store(current, std::memory_order_relaxed);
        return m_file.write(data, length) == length;
    }
    std::atomic<qint64> progress {0};

private:
    QFile &m_file;
};

class CountingUp final : public CObHttpFileUp
{
public:
    std::atomic<qint64> progress {0};

protected:
    bool OnProgress(qint64 sent, qint64) override
    {
        progress.store(sent, std::memory_order_relaxed);
        return true;
    }
};

double seconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

double oursDownload(const QString &url, const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    FileDown http(file);
    if (!file.open(QIODevice::WriteOnly) || !http.Request(url, true) || !http.ReadStream(kDownloadChunk)
        || !file.flush() || file.size() != kFileSize)
        return -1;
    return seconds(timer);
}

double oursUpload(const QString &url, const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    CountingUp upload;
    upload.SetChunkSize(kUploadChunk);
    QByteArray answer;
    if (!upload.UploadFile(QString(), path, url, answer) || !answer.startsWith("<Result>OK"))
        return -1;
    return seconds(timer);
}

// curl's own measure of the transfer (connect to last byte), so its process start-up is not counted.
double curlRun(const QStringList &arguments)
{
    QProcess curl;
    curl.start(QStringLiteral("curl"), QStringList {"-s", "-S", "-f", "-w", "%{time_total}"} + arguments);
    if (!curl.waitForFinished(-1) || curl.exitCode() != 0)
        return -1;
    const QByteArray output = curl.readAllStandardOutput();
    return output.mid(output.lastIndexOf('\n') + 1).toDouble();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void report(const char *what, const std::vector<double> &ours, const std::vector<double> &curl)
{
    const double mb = double(kFileSize) / (1024 * 1024);
    const double oursRate = mb / median(ours);
    const double curlRate = mb / median(curl);
    std::printf("%-9s ours %7.1f MB/s   curl %7.1f MB/s   ratio %.2f\n", what, oursRate, curlRate, oursRate / curlRate);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const std::string content = makeContent();
    const QString source = folder.filePath(QStringLiteral("package.zip"));
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly) || file.write(content.data(), qint64(content.size())) != kFileSize)
        return 1;
    file.close();

    httplib::Server server;
    server.Get("/file", [&content](const httplib::Request &, httplib::Response &response) {
        response.set_content_provider(content.size(), "application/octet-stream",
            [&content](size_t offset, size_t length, httplib::DataSink &sink) {
                return sink.write(content.data() + offset, std::min(length, kServeBlock));
            });
    });
    server.Post(
        "/upload", [](const httplib::Request &, httplib::Response &response, const httplib::ContentReader &reader) {
            size_t received = 0;
            reader([](const httplib::MultipartFormData &) { return true; },
                [&received](const char *, size_t length) {
                    received += length;
                    return true;
                });
            response.set_content(
                received == size_t(kFileSize) ? "<Result>OK</Result>" : "<Result>short</Result>", "text/xml");
        });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&server] { server.listen_after_bind(); });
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
                curlUp.push_back(curlRun(
                    {"-o", "/dev/null", "-F", "SCRIPT_DOC_NM=@" + source + ";type=image/jpeg", base + "/upload"}));
            },
        };
        for (int i : oursFirst ? std::vector {0, 1, 2, 3} : std::vector {1, 0, 3, 2})
            runs[i]();
    }
    server.stop();
    serving.join();

    for (const auto *times : {&oursDown, &curlDown, &oursUp, &curlUp}) {
        if (std::any_of(times->begin(), times->end(), [](double t) { return t <= 0; })) {
            std::fprintf(stderr, "a transfer failed\n");
            return 1;
        }
    }
    std::printf("%d rounds of %lld MB over loopback, medians:\n", kRounds, kFileSize / (1024 * 1024));
    report("download", oursDown, curlDown);
    report("upload", oursUp, curlUp);
    return 0;
}
