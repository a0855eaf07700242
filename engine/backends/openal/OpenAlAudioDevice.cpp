/*
 * Streams the mixer's output through one OpenAL source fed by a fixed set of buffers. Open starts
 * the device with every buffer filled and queued; after that each Update refills the buffers that
 * have finished playing, so updates have to come before the queue runs out. If opening fails, the
 * caller gets a silent device instead. If playback fails later, this object stays in place and
 * hands its updates to a silent device of its own, so the mixer keeps advancing either way.
 */
#include "backends/openal/OpenAlAudioDevice.hpp"

#include "audio/HeadlessAudioDevice.hpp"
#include "core/Log.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace Kiln {
namespace {

void WarnSilent(std::string_view why) {
    Log::Warning(fmt::format("No audio output ({}): playing without sound", why));
}

// Runs fn with the process's error stream sent nowhere. Probing for a device makes the system's sound
// libraries print a page of their own errors on a machine without one; our one warning says it instead.
template <class Fn>
auto WithErrorStreamQuiet(Fn fn) {
    // Flushed before the switch so that text already buffered still reaches the real stream. The
    // redirection covers the whole process, other threads included.
    std::fflush(stderr);
    // A second handle to the real stream, needed to put it back. If either descriptor is
    // unavailable, fn still runs, with its errors visible.
    const int saved = ::dup(STDERR_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY);
    if (saved >= 0 && nowhere >= 0) {
        ::dup2(nowhere, STDERR_FILENO);
    }
    auto result = fn();
    // Flushed while still redirected, or text buffered during fn would appear on the restored
    // stream.
    std::fflush(stderr);
    if (saved >= 0 && nowhere >= 0) {
        ::dup2(saved, STDERR_FILENO);
    }
    for (int fd : {saved, nowhere}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    return result;
}

std::int16_t ToPcm16(float sample) {
    // Clamping comes first because mixed sounds can exceed 1 and would not fit 16 bits: 1.5
    // becomes 32767, and -1 becomes -32767.
    return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

} // namespace

// Holds raw OpenAL handles and has no destructor to release them, so each way out must call Close.
// The two made flags tell Close what exists when Start stopped halfway.
struct OpenAlAudioDevice::State {
    explicit State(Mixer& m) : mixer(m), silent(m, HeadlessAudioDevice::Keep::Nothing) {}

    Mixer& mixer;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    ALuint source = 0;
    std::array<ALuint, BufferCount> buffers{};
    bool sourceMade = false;
    bool buffersMade = false;
    bool failed = false;
    HeadlessAudioDevice silent; // keeps the mixer moving once the output failed
    std::array<float, BufferFrames * AudioChannels> mixed{};
    std::array<std::int16_t, BufferFrames * AudioChannels> pcm{};

    bool Start();
    bool Fill(ALuint buffer);
    void Refill();
    void Fail(std::string_view why);
    void Close();
};

bool OpenAlAudioDevice::State::Start() {
    context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        return false;
    }
    // Clears any earlier error, which the next check would otherwise blame on alGenSources.
    alGetError();
    alGenSources(1, &source);
    sourceMade = alGetError() == AL_NO_ERROR;
    alGenBuffers(BufferCount, buffers.data());
    buffersMade = sourceMade && alGetError() == AL_NO_ERROR;
    if (!buffersMade) {
        return false;
    }
    // Filled before queuing, because OpenAL refuses new data for a buffer that sits in a queue.
    for (ALuint buffer : buffers) {
        if (!Fill(buffer)) {
            return false;
        }
    }
    alSourceQueueBuffers(source, BufferCount, buffers.data());
    alSourcePlay(source);
    return alGetError() == AL_NO_ERROR;
}

// Each call moves the mixer on by one buffer, so the buffers must be queued in the order they are
// filled.
bool OpenAlAudioDevice::State::Fill(ALuint buffer) {
    mixer.Mix(mixed);
    std::transform(mixed.begin(), mixed.end(), pcm.begin(), ToPcm16);
    // The samples are copied by this call, so pcm can be reused for the next buffer at once.
    alBufferData(buffer, AL_FORMAT_STEREO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), AudioSampleRate);
    return alGetError() == AL_NO_ERROR;
}

void OpenAlAudioDevice::State::Refill() {
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        if (!Fill(buffer)) {
            // Fail deletes the source and the context, so nothing after it may touch them.
            Fail("the device stopped taking sound");
            return;
        }
        alSourceQueueBuffers(source, 1, &buffer);
    }
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // A source that plays out its queue stops, and queuing more does not restart it. The check
    // follows the refill so that there is something to play.
    if (state != AL_PLAYING) {
        alSourcePlay(source); // it ran dry while a frame came late
    }
    if (alGetError() != AL_NO_ERROR) {
        Fail("the device stopped playing");
    }
}

void OpenAlAudioDevice::State::Fail(std::string_view why) {
    WarnSilent(why);
    failed = true;
    Close();
}

// May run after a partial Start, and again from the destructor after Fail; the handles reset at
// the end make a second call do nothing.
void OpenAlAudioDevice::State::Close() {
    if (context) {
        // OpenAL calls act on the current context, so this one must be current for the deletions.
        alcMakeContextCurrent(context);
        if (sourceMade) {
            alSourceStop(source);
            // Buffers attached to a source cannot be deleted, and a source must be stopped before
            // it drops its queue.
            alSourcei(source, AL_BUFFER, 0);
            alDeleteSources(1, &source);
        }
        if (buffersMade) {
            alDeleteBuffers(BufferCount, buffers.data());
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device) {
        // The context is destroyed first, because a device with live contexts does not close.
        alcCloseDevice(device);
    }
    context = nullptr;
    device = nullptr;
    sourceMade = buffersMade = false;
}

std::unique_ptr<AudioDevice> OpenAlAudioDevice::Open(Mixer& mixer, std::string_view deviceName) {
    auto state = std::make_unique<State>(mixer);
    // alcOpenDevice needs a terminated string, which a string_view does not promise; a null name
    // asks for the default device.
    const std::string name(deviceName);
    state->device =
        WithErrorStreamQuiet([&] { return alcOpenDevice(name.empty() ? nullptr : name.c_str()); });
    if (!state->device) {
        WarnSilent(name.empty() ? std::string("no audio device")
                                : fmt::format("no audio device \"{}\"", name));
        return std::make_unique<HeadlessAudioDevice>(mixer, HeadlessAudioDevice::Keep::Nothing);
    }
    if (!state->Start()) {
        state->Close();
        WarnSilent("the audio device would not start");
        return std::make_unique<HeadlessAudioDevice>(mixer, HeadlessAudioDevice::Keep::Nothing);
    }
    return std::unique_ptr<AudioDevice>(new OpenAlAudioDevice(std::move(state)));
}

OpenAlAudioDevice::OpenAlAudioDevice(std::unique_ptr<State> state) : _state(std::move(state)) {}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    _state->Close();
}

void OpenAlAudioDevice::Update(double deltaSeconds) {
    // Failure is final: nothing resets the flag or reopens the device.
    if (_state->failed) {
        _state->silent.Update(deltaSeconds);
        return;
    }
    // The current context is shared by the whole process, so it is set again before each refill.
    alcMakeContextCurrent(_state->context);
    _state->Refill();
}

bool OpenAlAudioDevice::Silenced() const {
    return _state->failed;
}

} // namespace Kiln
