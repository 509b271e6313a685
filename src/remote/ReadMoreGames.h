#pragma once
// The maker's list of other games ("games.txt" beside the promotion pictures
// on the message server): fetched when the component starts and written to
// the switchable log line by line. Nothing else reads it yet.

#include <string>

#include "engine/Component.h"
#include "engine/WebRequest.h"

class ReadMoreGames : public engine::Component {
public:
    // The message server of the settings followed by "/APPS/VELMORLIB/moregames".
    static std::string URL();
    static inline const std::string FILE = "games.txt";
    static constexpr size_t MAX_LIST_BYTES = 256 * 1024;
    static constexpr double TIMEOUT_SECONDS = 10;

    void start() override { readServerCopyLocal(); }

    void readServerCopyLocal();
    static std::string getURL();
    // The address of a picture of the list; the name is one escaped path segment.
    static std::string getURLImatge(const std::string& nomImage);

private:
    engine::Routine CopyToLocal(engine::WebRequest resultFromServer);
};
