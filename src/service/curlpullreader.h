#pragma once

#include <QtGlobal>

#include <atomic>
#include <cstddef>
#include <curl/curl.h>
#include <vector>

class CurlEasy;

// Drives one prepared transfer so that its answer can be pulled like a file: Start() returns once
// the final answer's status line and headers are in (the first body bytes have arrived, or the
// transfer has ended), then Read() hands out the body in pieces of the caller's size. libcurl
// delivers into a bounded buffer and is paused while the caller has not taken enough, so a large
// body never piles up in memory.
class CurlPullReader final
{
public:
    explicit CurlPullReader(CurlEasy &easy);
    ~CurlPullReader();
    CurlPullReader(const CurlPullReader &) = delete;
    CurlPullReader &operator=(const CurlPullReader &) = delete;

    // False when the transfer could not start, failed before any answer arrived, or cancel was
    // set while connecting or waiting for the answer.
    bool Start(const std::atomic<bool> &cancel);

    long StatusCode() const;
    CURLcode Result() const { return m_result; } // how the transfer ended; CURLE_OK while it runs
    qint64 ContentLength() const; // -1 when the answer announced none

    // Fills data with up to maxBytes, waiting until that many have come or the body has ended.
    // Returns the bytes given, 0 at the end of the body, -1 when the transfer failed or cancel
    // was set while waiting.
    qint64 Read(char *data, qint64 maxBytes, const std::atomic<bool> &cancel);

private:
    static size_t onWrite(char *data, size_t size, size_t count, void *self);
    qint64 available() const { return qint64(m_buffer.size() - m_readPos); }
    // One round of network work, waiting for activity unless wanted bytes are already buffered;
    // false when the transfer cannot go on.
    bool pump(qint64 wanted);
    void take(char *data, qint64 bytes);

    CurlEasy &m_easy;
    CURLM *m_multi = nullptr;
    bool m_added = false;
    std::vector<char> m_buffer;
    size_t m_readPos = 0;
    qint64 m_highWater;
    bool m_paused = false;
    bool m_done = false;
    CURLcode m_result = CURLE_OK;
};
