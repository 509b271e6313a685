// The translation table: a look-up is one hash-map access plus the "<br>"
// replacement; the shipped table is parsed once per language change.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "i18n/Idioma.h"

namespace {

// Binary mode keeps the bytes exactly as stored, line ends included. If the file can't be opened,
// the result is an empty string and no error is raised.
std::string shippedTable() {
    std::ifstream in(std::string(TRIVIA_SOURCE_DIR) + "/resources/string.txt", std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void BM_GetText(benchmark::State& state) {
    engine::World world;
    engine::PlayerPrefs::openInMemory();
    world.resources().setText("string", shippedTable());
    // The table is in this world's resources and the translations are reset before the language is
    // saved and the timed look-ups start.
    Idioma::resetTranslations();
    Idioma::saveIdioma("hu");
    for (auto _ : state) benchmark::DoNotOptimize(Idioma::getText("x_aciertos_x_nivel"));
}
BENCHMARK(BM_GetText);

void BM_GetTextUp(benchmark::State& state) {
    engine::World world;
    engine::PlayerPrefs::openInMemory();
    world.resources().setText("string", shippedTable());
    Idioma::resetTranslations();
    Idioma::saveIdioma("ru");
    for (auto _ : state) benchmark::DoNotOptimize(Idioma::getTextUp("no_question"));
}
BENCHMARK(BM_GetTextUp);

void BM_LoadShippedTable(benchmark::State& state) {
    engine::World world;
    engine::PlayerPrefs::openInMemory();
    world.resources().setText("string", shippedTable());
    // The language is written straight to its preference, not through saveIdioma, so the timed
    // loop makes the only call on Idioma here.
    engine::PlayerPrefs::SetString("IDIOMA", "nl");
    for (auto _ : state) Idioma::updateTranslations();
}
BENCHMARK(BM_LoadShippedTable);

}  // namespace

BENCHMARK_MAIN();
