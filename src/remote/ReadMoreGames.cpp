/*
 * Builds the addresses of the games list and its pictures under one folder of the message server,
 * and copies the list to the log when the component starts.
 */
#include "remote/ReadMoreGames.h"

#include "quiz/Logs.h"
#include "remote/MessageServer.h"

std::string ReadMoreGames::URL() { return MessageServer::base() + "/APPS/VELMORLIB/moregames"; }

std::string ReadMoreGames::getURL() { return URL() + "/" + FILE; }

std::string ReadMoreGames::getURLImatge(const std::string& nomImage) {
    return URL() + "/img/" + MessageServer::pathSegment(nomImage);
}

void ReadMoreGames::readServerCopyLocal() {
    if (!MessageServer::isConfigured()) return;
    engine::WebRequestOptions options;
    options.timeoutSeconds = TIMEOUT_SECONDS;
    options.maxBytes = MAX_LIST_BYTES;
    startRoutine(CopyToLocal(engine::WebRequest::get(getURL(), options)));
}

// The request is a by-value parameter, so it lives in the coroutine's own frame after
// readServerCopyLocal has returned.
engine::Routine ReadMoreGames::CopyToLocal(engine::WebRequest resultFromServer) {
    co_await engine::untilDone(resultFromServer);
    // A failed fetch says why instead of logging an error page as a list.
    if (!resultFromServer.ok()) {
        Logs::warn(resultFromServer.error());
        co_return;
    }
    std::string text = resultFromServer.text();
    size_t from = 0;
    // For "a\nb" the loop logs "a" and leaves from at 2; the line below logs "b".
    for (size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        Logs::info(text.substr(from, at - from));
    Logs::info(text.substr(from));
}
