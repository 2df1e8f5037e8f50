#include "obhttpfileup.h"

#include "curleasy.h"
#include "httpaddress.h"
#include "support/textcodec.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {

constexpr qsizetype kMaxErrorText = 2048;

const QByteArray kBoundary = "---------------------------7d16d3Ombrix";
const QByteArray kDelimiter = "--" + kBoundary;
const QByteArray kClosingDelimiter = "\r\n" + kDelimiter + "--\r\n";
const QString kFieldName = QStringLiteral("SCRIPT_DOC_NM");

const QByteArray kUserAgent = "HttpFileUp";
const QByteArray kAccept = "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, "
                           "application/vnd.ms-powerpoint, application/vnd.ms-excel, application/msword, */*";
const QByteArray kAcceptLanguage = "Accept-Language: ko";
const QByteArray kContentType = "Content-Type: multipart/form-data; boundary=" + kBoundary;
const QByteArray kAcceptEncoding = "Accept-Encoding: gzip, deflate";
const char *const kOfferedEncodings = "gzip, deflate";
// libcurl would otherwise announce large bodies with "Expect: 100-continue" and wait for a go-ahead.
const QByteArray kNoExpect = "Expect:";
// Bytes libcurl takes from the body per send; the pieces of the chunk size are handed over
// together, each followed by its progress call. The file is read straight into this buffer, so
// a large package is never held in memory whole.
constexpr long kUploadBufferSize = 256 * 1024;
// How long one wait for the connection lasts before a cancel is looked at again.
constexpr int kCancelSliceMs = 25;

QByteArray partHeader(const QString &fileName)
{
    const QString text = QString::fromLatin1(kDelimiter) + QStringLiteral("\r\n")
        + QStringLiteral("Content-Disposition: form-data; name=\"%1\"; filename=\"%2\"\r\n").arg(kFieldName, fileName)
        + QStringLiteral("Content-Type: image/jpeg\r\n\r\n");
    return TextCodec::toUserCodePage(text);
}

} // namespace

CObHttpFileUp::CObHttpFileUp()
    : m_stallSeconds(int(CurlEasy::kDefaultStallSeconds))
{ }

CObHttpFileUp::~CObHttpFileUp() = default;

void CObHttpFileUp::OnBegin(qint64)
{ }

bool CObHttpFileUp::OnProgress(qint64, qint64)
{
    return true;
}

void CObHttpFileUp::OnEnd(qint64)
{ }

bool CObHttpFileUp::UploadFile(
    const QString &fileName, const QString &localPath, const QString &url, QByteArray &answer)
{
    m_errorText.clear();
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly)) {
        setErrorText(QStringLiteral("%1 파일을 열수 없습니다.").arg(localPath));
        return false;
    }
    const QString sentName = fileName.isEmpty() ? QFileInfo(localPath).fileName() : fileName;
    return post(sentName, url, Content {{}, &file, file.size()}, answer);
}

bool CObHttpFileUp::PostFile(const QString &fileName, const QString &url, QByteArrayView data, QByteArray &answer)
{
    m_errorText.clear();
    return post(fileName, url, Content {data, nullptr, data.size()}, answer);
}

bool CObHttpFileUp::post(const QString &fileName, const QString &url, const Content &content, QByteArray &answer)
{
    answer.clear();
    // The upload goes to an action of the service, so the address must name one; a port of 0 is
    // no port to send to.
    const std::optional<HttpAddress> address = HttpAddress::Parse(url);
    if (!address || !address->namesTarget) {
        setErrorText(QStringLiteral("Invalid server url"));
        return false;
    }
    if (address->port < 1 || m_chunkSize < 1)
        return false;

    CurlEasy easy;
    if (!easy.IsValid()) {
        setErrorText(QStringLiteral("Failed to open session"));
        return false;
    }
    m_partHeader = partHeader(fileName);
    m_content = content;
    m_phase = Phase::PartHeader;
    m_position = 0;
    m_stopped = false;
    m_answer = &answer;

    CURL *curl = easy.handle();
    const qint64 bodyLength = m_partHeader.size() + content.length + kClosingDelimiter.size();
    easy.SetUrl(*address);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, kUserAgent.constData());
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(bodyLength));
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &CObHttpFileUp::onRead);
    curl_easy_setopt(curl, CURLOPT_READDATA, this);
    curl_easy_setopt(curl, CURLOPT_UPLOAD_BUFFERSIZE, kUploadBufferSize);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CObHttpFileUp::onAnswer);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, kOfferedEncodings);
    easy.SetStallSeconds(m_stallSeconds);
    easy.AddHeader(kAccept);
    easy.AddHeader(kAcceptLanguage);
    easy.AddHeader(kContentType);
    easy.AddHeader(kAcceptEncoding);
    easy.AddHeader(kNoExpect);
    if (!easy.ApplyHeaders())
        return false;

    const CURLcode result = perform(curl);
    m_answer = nullptr;
    m_content = {};
    // Cutting the answer at its limit ends the transfer early; that is not a failure.
    const bool answerCut = result == CURLE_WRITE_ERROR && answer.size() == kMaxAnswerBytes;
    if (result != CURLE_OK && !answerCut) {
        if (!m_stopped)
            setErrorText(easy.ErrorText(result));
        answer.clear();
        return false;
    }
    OnEnd(content.length);
    return true;
}

size_t CObHttpFileUp::onRead(char *buffer, size_t size, size_t count, void *self)
{
    auto *upload = static_cast<CObHttpFileUp *>(self);
    if (upload->m_stopped)
        return CURL_READFUNC_ABORT;
    return upload->fill(buffer, size * count);
}

// Hands libcurl the next bytes of the body, calling the hooks as the pieces of the file content
// go out. A cancel or a file error keeps what was already handed over and aborts at the next
// call.
size_t CObHttpFileUp::fill(char *buffer, size_t room)
{
    size_t filled = 0;
    while (filled < room && m_phase != Phase::Finished && !m_stopped) {
        switch (m_phase) {
        case Phase::PartHeader:
            filled += copyFrom(m_partHeader, buffer + filled, room - filled);
            if (m_position == m_partHeader.size()) {
                m_phase = Phase::Content;
                m_position = m_pieceEnd = 0;
                OnBegin(m_content.length);
            }
            break;
        case Phase::Content:
            filled += fillContent(buffer + filled, room - filled);
            break;
        case Phase::Closing:
            filled += copyFrom(kClosingDelimiter, buffer + filled, room - filled);
            if (m_position == kClosingDelimiter.size())
                m_phase = Phase::Finished;
            break;
        case Phase::Finished:
            break;
        }
    }
    return filled;
}

// The file content goes out in pieces of the chunk size, each followed by OnProgress.
size_t CObHttpFileUp::fillContent(char *buffer, size_t room)
{
    if (m_position == m_pieceEnd) {
        m_pieceEnd = std::min<qint64>(m_position + m_chunkSize, m_content.length);
        if (m_position == m_pieceEnd) {
            m_phase = Phase::Closing;
            m_position = 0;
            return 0;
        }
    }
    const qint64 bytes = std::min(qint64(room), m_pieceEnd - m_position);
    if (!m_content.file) {
        std::memcpy(buffer, m_content.data.data() + m_position, size_t(bytes));
    } else if (m_content.file->read(buffer, bytes) != bytes) {
        m_stopped = true; // the file shrank or could not be read: a failure without a known reason
        return 0;
    }
    m_position += bytes;
    if (m_position == m_pieceEnd && !OnProgress(m_position, m_content.length))
        m_stopped = true;
    return size_t(bytes);
}

// Copies what fits of source from the current position on, and advances the position.
size_t CObHttpFileUp::copyFrom(QByteArrayView source, char *buffer, size_t room)
{
    const size_t bytes = std::min(size_t(source.size() - m_position), room);
    std::memcpy(buffer, source.data() + m_position, bytes);
    m_position += qint64(bytes);
    return bytes;
}

// libcurl's own transfer loop would look at a cancel only when it calls back, which while the
// answer is awaited happens every fifth of a second or less often; driven here, a cancel ends the
// transfer within one short wait.
CURLcode CObHttpFileUp::perform(CURL *curl)
{
    CURLM *multi = curl_multi_init();
    if (!multi || curl_multi_add_handle(multi, curl) != CURLM_OK) {
        curl_multi_cleanup(multi);
        return CURLE_FAILED_INIT;
    }
    CURLcode result = CURLE_OK;
    int running = 1;
    while (running > 0) {
        if (m_bCancel) {
            m_stopped = true;
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        if (curl_multi_perform(multi, &running) != CURLM_OK
            || (running > 0 && curl_multi_poll(multi, nullptr, 0, kCancelSliceMs, nullptr) != CURLM_OK)) {
            result = CURLE_FAILED_INIT;
            break;
        }
    }
    int queued = 0;
    while (CURLMsg *message = curl_multi_info_read(multi, &queued)) {
        if (message->msg == CURLMSG_DONE)
            result = message->data.result;
    }
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);
    return result;
}

size_t CObHttpFileUp::onAnswer(char *data, size_t size, size_t count, void *self)
{
    QByteArray &answer = *static_cast<CObHttpFileUp *>(self)->m_answer;
    const size_t bytes = size * count;
    const size_t kept = std::min(bytes, size_t(kMaxAnswerBytes - answer.size()));
    answer.append(data, qsizetype(kept));
    return kept == bytes ? bytes : 0; // 0 stops the transfer once the answer is full
}

void CObHttpFileUp::setErrorText(const QString &text)
{
    m_errorText = text.left(kMaxErrorText);
}
