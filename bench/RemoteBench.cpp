// The promotion picture at a menu start: the dialog decodes the cached
// picture (Base64, then PNG) on the main thread before its first frame, and
// a fresh download is checked, decoded and cached (PNG, then Base64) when it
// arrives. Both run once per menu start at most.

#include <benchmark/benchmark.h>

#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "remote/DialogNotification.h"

namespace {

// A picture with some detail, so the PNG is not trivially small.
engine::Sprite picture(int side) {
    engine::Sprite s;
    s.name = "promotion";
    s.width = s.height = side;
    s.pixels.resize(size_t(side) * size_t(side) * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            uint8_t* p = &s.pixels[(size_t(y) * size_t(side) + size_t(x)) * 4];
            p[0] = uint8_t(x * 255 / side);
            p[1] = uint8_t(y * 255 / side);
            p[2] = uint8_t((x ^ y) & 0xFF);
            p[3] = 255;
        }
    return s;
}

void BM_CachedPictureRead(benchmark::State& state) {
    engine::World world;
    engine::PlayerPrefs::openInMemory();
    DialogNotification::Texture2DToBase64(picture(int(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(DialogNotification::Base64ToTexture2D());
}
BENCHMARK(BM_CachedPictureRead)->Arg(256)->Arg(512)->Unit(benchmark::kMillisecond);

void BM_DownloadedPictureDecodeAndCache(benchmark::State& state) {
    engine::World world;
    engine::PlayerPrefs::openInMemory();
    std::vector<uint8_t> png = engine::encodePng(picture(int(state.range(0))));
    for (auto _ : state) {
        std::string why;
        engine::SpriteRef s = DialogNotification::decodePromotionPicture("p.png", png, why);
        DialogNotification::Texture2DToBase64(*s);
    }
}
BENCHMARK(BM_DownloadedPictureDecodeAndCache)->Arg(256)->Arg(512)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
