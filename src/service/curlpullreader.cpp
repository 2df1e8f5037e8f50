/*
 * Turns libcurl's push delivery into blocking reads on the calling thread. Start and Read drive
 * the transfer through pump, onWrite appends what arrives to one buffer, and take hands it out
 * from the front. At the high-water mark onWrite pauses the transfer, and a Read that needs more
 * resumes it. Start must come before the first Read.
 */
#include "curlpullreader.h"

#include "curleasy.h"

#include <algorithm>
#include <cstring>

namespace {

// Body bytes held ahead of the reader before libcurl is paused; never below one read's size.
constexpr qint64 kBufferedAhead = 1024 * 1024;
// Bytes libcurl takes from the connection per receive.
constexpr long kReceiveBufferSize = 256 * 1024;
// How long one wait for network activity lasts before a cancel request is looked at again.
constexpr int kWaitSliceMs = 100;

} // namespace

CurlPullReader::CurlPullReader(CurlEasy &easy)
    : m_easy(easy)
    , m_highWater(kBufferedAhead)
{
    curl_easy_setopt(m_easy.handle(), CURLOPT_WRITEFUNCTION, &CurlPullReader::onWrite);
    curl_easy_setopt(m_easy.handle(), CURLOPT_WRITEDATA, this);
    curl_easy_setopt(m_easy.handle(), CURLOPT_BUFFERSIZE, kReceiveBufferSize);
}

CurlPullReader::~CurlPullReader()
{
    // The easy handle is borrowed: it is detached before the multi handle is freed, and its owner
    // cleans it up.
    if (m_added)
        curl_multi_remove_handle(m_multi, m_easy.handle());
    if (m_multi)
        curl_multi_cleanup(m_multi);
}

bool CurlPullReader::Start(const std::atomic<bool> &cancel)
{
    m_multi = curl_multi_init();
    if (!m_multi || curl_multi_add_handle(m_multi, m_easy.handle()) != CURLM_OK)
        return false;
    m_added = true;
    // An answer without a body leaves this loop through m_done.
    while (available() == 0 && !m_done) {
        if (cancel || !pump(1))
            return false;
    }
    // A transfer that has already ended counts as started only if it ended well, even when some
    // bytes arrived.
    return !m_done || m_result == CURLE_OK;
}

long CurlPullReader::StatusCode() const
{
    long code = 0;
    curl_easy_getinfo(m_easy.handle(), CURLINFO_RESPONSE_CODE, &code);
    return code;
}

qint64 CurlPullReader::ContentLength() const
{
    curl_off_t length = -1;
    curl_easy_getinfo(m_easy.handle(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    return qint64(length);
}

qint64 CurlPullReader::Read(char *data, qint64 maxBytes, const std::atomic<bool> &cancel)
{
    // With a mark below maxBytes the loop would resume and be paused again without end. A 4 MiB
    // read raises the mark to 4 MiB; a 64 KiB read leaves it at 1 MiB.
    m_highWater = std::max(kBufferedAhead, maxBytes);
    while (available() < maxBytes && !m_done) {
        if (cancel)
            return -1;
        if (m_paused) {
            // Resuming hands over what libcurl held back, synchronously, through onWrite.
            m_paused = false;
            // The flag is cleared beforehand because onWrite may set it again during this call.
            curl_easy_pause(m_easy.handle(), CURLPAUSE_CONT);
            continue;
        }
        if (!pump(maxBytes))
            return -1;
    }
    // After a failure, buffered bytes still serve reads they can fill whole; a short count is
    // given only at a clean end.
    if (available() < maxBytes && m_result != CURLE_OK)
        return -1;
    const qint64 bytes = std::min(available(), maxBytes);
    take(data, bytes);
    return bytes;
}

size_t CurlPullReader::onWrite(char *data, size_t size, size_t count, void *self)
{
    auto *reader = static_cast<CurlPullReader *>(self);
    // Pausing takes none of the block, and libcurl delivers it again on resuming. The check
    // ignores the block's size, so the buffer can pass the mark by less than one block.
    if (reader->available() >= reader->m_highWater) {
        reader->m_paused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    const size_t bytes = size * count;
    // Waiting until half the buffer has been read saves moving the rest on each delivery: of 1000
    // bytes, 500 read ones are dropped, 499 are not yet.
    if (reader->m_readPos > 0 && reader->m_readPos >= reader->m_buffer.size() / 2) {
        reader->m_buffer.erase(reader->m_buffer.begin(), reader->m_buffer.begin() + std::ptrdiff_t(reader->m_readPos));
        reader->m_readPos = 0;
    }
    reader->m_buffer.insert(reader->m_buffer.end(), data, data + bytes);
    return bytes;
}

bool CurlPullReader::pump(qint64 wanted)
{
    int running = 0;
    if (curl_multi_perform(m_multi, &running) != CURLM_OK)
        return false;
    int queued = 0;
    while (CURLMsg *message = curl_multi_info_read(m_multi, &queued)) {
        if (message->msg == CURLMSG_DONE) {
            m_done = true;
            m_result = message->data.result;
        }
    }
    // Polling while paused would only delay the resume that Read makes next.
    if (m_done || m_paused || available() >= wanted)
        return true;
    return curl_multi_poll(m_multi, nullptr, 0, kWaitSliceMs, nullptr) == CURLM_OK;
}

void CurlPullReader::take(char *data, qint64 bytes)
{
    if (bytes == 0)
        return; // at the end of a body the buffer may hold nothing, not even an address
    std::memcpy(data, m_buffer.data() + m_readPos, size_t(bytes));
    m_readPos += size_t(bytes);
    if (m_readPos == m_buffer.size()) {
        m_buffer.clear();
        m_readPos = 0;
    }
}
