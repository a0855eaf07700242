// The host of a headless run: no window, no events of its own (a bot or a replay plays), frames of
// exactly 1/60 s as fast as the machine allows, nothing shown. When asked, the game's sound is mixed
// into memory in step with the simulated time, to be written as a WAV file afterwards.
#pragma once

#include "Varnholt/Play/Host.hpp"

#include "audio/HeadlessAudioDevice.hpp"

#include <filesystem>
#include <memory>

namespace Varnholt::Play {

class HeadlessHost final : public Host {
public:
    // `store` none: a throwaway store in memory. `screen`: the headless portrait unless given.
    explicit HeadlessHost(std::unique_ptr<Kiln::KeyValueStore> store, bool recordSound = false,
                          Kiln::Screen screen = {});

    std::unique_ptr<Kiln::KeyValueStore> OpenStore() override { return std::move(_store); }
    std::unique_ptr<Kiln::AudioDevice> OpenAudio(Kiln::Mixer& mixer) override;
    void PollEvents(Kiln::Input&) override {}
    Kiln::Screen GameScreen() const override { return _screen; }
    float BeginFrame() override { return Kiln::Engine::HeadlessFrameTime; }
    void Present(Kiln::Engine&) override {}
    // Whoever runs headless reports the error with its own result (see FrameDriver::Failure()).
    void End(const std::string&) override {}

    // The sound mixed so far; none unless asked for (and only while the game that plays it lives).
    const Kiln::HeadlessAudioDevice* Sound() const { return _sound; }
    // Returns false (after an error in the log) when the file cannot be written or there is no sound.
    [[nodiscard]] bool WriteSound(const std::filesystem::path& path) const;

private:
    std::unique_ptr<Kiln::KeyValueStore> _store;
    bool _recordSound;
    Kiln::Screen _screen;
    const Kiln::HeadlessAudioDevice* _sound = nullptr;
};

} // namespace Varnholt::Play
