// A promotion picture as it comes from the server, and as it is cached:
// its header is read for the size before anything is decoded, a picture
// that claims too much is refused, and any bytes decode or are refused.

#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/PlayerPrefs.h"
#include "platform/Crypto.h"
#include "remote/DialogNotification.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        fuzz::scratch();
        engine::PlayerPrefs::openInMemory();
        return true;
    }();
    (void)ready;
    const std::vector<uint8_t> bytes(data, data + size);
    int w = 0, h = 0;
    DialogNotification::GetImageSize(bytes, w, h);
    DialogNotification::ReadInt(bytes, 18);
    uint32_t width = 0, height = 0;
    bool sized = DialogNotification::pictureHeaderSize(bytes, width, height);
    std::string why;
    engine::SpriteRef picture = DialogNotification::decodePromotionPicture("promotion", bytes, why);
    if (picture && (!sized || picture->width > DialogNotification::MAX_PICTURE_SIDE ||
                    picture->height > DialogNotification::MAX_PICTURE_SIDE))
        std::abort();
    // The cache holds the picture as Base64 text in the preferences.
    engine::PlayerPrefs::SetString(DialogNotification::BASE64_SPRITE, platform::crypto::base64Encode(bytes));
    DialogNotification::Base64ToTexture2D();
    return 0;
}
