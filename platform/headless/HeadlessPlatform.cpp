/*
 * Builds the bundle by putting fakes into the base class's slots and keeping a typed pointer to
 * each, so that tests reach them without casts.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <memory>

namespace platform::headless {
namespace {

template <typename Backend, typename Slot, typename... Arguments>
Backend* fill(std::unique_ptr<Slot>& slot, Arguments&&... arguments)
{
    auto backend = std::make_unique<Backend>(std::forward<Arguments>(arguments)...);
    // Taken before the move, which leaves backend empty; from then on the slot owns the object.
    Backend* typed = backend.get();
    slot = std::move(backend);
    return typed;
}

} // namespace

// Members initialise in declaration order, so clockBackend is set before the audio reads it.
HeadlessBundle::HeadlessBundle(const HeadlessOptions& options)
    : windowBackend(fill<FakeWindow>(window)),
      clockBackend(fill<ManualClock>(clock)),
      shellBackend(fill<FakeShell>(shell, options.arguments, options.documentsFolder,
                                    options.earlierDocumentsFolders)),
      padBackend(fill<FakeGamePad>(gamePad)),
      drawBackend(fill<RecordingDrawDevice>(drawDevice)),
      audioBackend(fill<SilentAudio>(audio, *clockBackend))
{
    windowBackend->setScreenSize(options.screenWidth, options.screenHeight);
}

} // namespace platform::headless
