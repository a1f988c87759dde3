/*
 * Plays clips through OpenAL, with one source per channel and one buffer per clip, shared by the
 * channels that play it. OpenDevice and OpenLoopback create the device and context and pass both
 * to the backend, whose destructor releases them. Start fetches or uploads the clip's buffer and
 * attaches it to the channel's source; the other channel calls then act on that source. Calls that
 * touch sources first make this backend's context current, since OpenAL works on whichever context
 * is current.
 */
#include "platform/audio/OpenAlAudioBackend.h"

#include "platform/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
// Compiles in the loopback code; without it OpenLoopback reports an error and RenderSamples does
// nothing.
#define SWIRL_HAS_OPENAL_SOFT_EXTENSIONS 1
#else
// The browser's OpenAL (over Web Audio) has neither loopback mixing nor float buffers.
#define AL_FORMAT_MONO_FLOAT32 0x10010
#endif
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace swirl
{
namespace
{
// ALSA and OpenAL Soft print several lines to standard error when no sound card exists. The game's rule is
// one line for a missing device, so while a device is being opened standard error goes to a temporary file,
// whose text is passed on to the debug log afterwards.
class StderrCapture
{
public:
    StderrCapture()
    {
        // Text buffered before the switch must still reach the real standard error, not the
        // temporary file.
        std::fflush(stderr);
        file = std::tmpfile();
        // The duplicate descriptor remembers where standard error pointed. If the file or the
        // duplicate cannot be made, saved stays -1 and standard error is left as it was.
        saved = file ? dup(STDERR_FILENO) : -1;
        if (saved >= 0)
            dup2(fileno(file), STDERR_FILENO);
    }
    ~StderrCapture() { Release(); }
    // A copy would restore and close the same descriptor and file a second time.
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    /// Restores standard error and returns what was written meanwhile.
    std::string Release()
    {
        std::string text;
        if (saved >= 0)
        {
            // Pushes buffered text into the temporary file before the descriptor is switched back;
            // otherwise it would appear on the real standard error.
            std::fflush(stderr);
            dup2(saved, STDERR_FILENO);
            close(saved);
            // Marks the capture as released, so the destructor's call after an explicit Release
            // does nothing more.
            saved = -1;
            std::rewind(file);
            char chunk[512];
            std::size_t n;
            // Reads chunks of 512 bytes and stops adding at 16384 bytes, which is 32 full chunks,
            // so a flood of messages cannot fill the log.
            while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0 && text.size() < 16384)
                text.append(chunk, n);
        }
        // Checked apart from saved, because the file can exist even when duplicating the
        // descriptor failed.
        if (file)
        {
            std::fclose(file);
            file = nullptr;
        }
        return text;
    }

private:
    std::FILE* file = nullptr;
    int saved = -1;
};

// Logs each line on its own and skips empty ones: "a\n\nb" gives two entries, and the last line
// needs no newline.
void ForwardToDebugLog(const std::string& text)
{
    std::size_t start = 0;
    while (start < text.size())
    {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            Log::Debug(Str("audio device: ", std::string_view(text).substr(start, end - start)));
        start = end + 1;
    }
}

std::uint64_t ClipKey(const AudioClip& clip)
{
    // Generation fills the high 32 bits and index the low ones, so generation 2 with index 5 gives
    // 0x200000005. A reused index with a new generation thus gets a different key.
    return (static_cast<std::uint64_t>(clip.Id().generation) << 32) | clip.Id().index;
}

// OpenAL Soft refuses a pitch of 0 or below; a tween passing through 0 must not stop the source's updates.
constexpr float MIN_PITCH = 0.01f;
} // namespace

namespace
{
ALCdevice* AsDevice(void* handle)
{
    return static_cast<ALCdevice*>(handle);
}
ALCcontext* AsContext(void* handle)
{
    return static_cast<ALCcontext*>(handle);
}
} // namespace

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenDevice(std::string* error)
{
    ALCdevice* device = nullptr;
    {
        StderrCapture capture;
        device = alcOpenDevice(nullptr);
        // Release runs before the forwarding, so standard error is already restored when the debug
        // log is written.
        ForwardToDebugLog(capture.Release());
    }
    if (!device)
    {
        if (error)
            *error = "no playback device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context)
    {
        // The error code is read from the device, so this has to happen before the device is
        // closed.
        if (error)
            *error =
                Str("the device opened but no context could be made (ALC error ", alcGetError(device), ")");
        alcCloseDevice(device);
        return nullptr;
    }
    // From here the backend owns the device and context. The constructor is private, which is why
    // std::make_unique cannot be used.
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(device, context, false));
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenLoopback(int sampleRate, std::string* error)
{
#ifndef SWIRL_HAS_OPENAL_SOFT_EXTENSIONS
    (void)sampleRate;
    if (error)
        *error = "OpenAL has no ALC_SOFT_loopback extension";
    return nullptr;
#else
    // The null device asks about the library itself, as no device exists yet.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
    {
        if (error)
            *error = "OpenAL has no ALC_SOFT_loopback extension";
        return nullptr;
    }
    // Extension functions are not linked directly; they are looked up by name at run time and may
    // come back null.
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = openLoopback ? openLoopback(nullptr) : nullptr;
    if (!device || !render)
    {
        if (error)
            *error = "the loopback device could not be opened";
        return nullptr;
    }
    // Pairs of attribute and value, ended by a 0. A loopback device has no hardware format to
    // follow, so the mix format is stated here.
    ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                           ALC_STEREO_SOFT,
                           ALC_FORMAT_TYPE_SOFT,
                           ALC_FLOAT_SOFT,
                           ALC_FREQUENCY,
                           sampleRate,
                           0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context)
    {
        if (error)
            *error = Str("the loopback device refused ", sampleRate, " Hz stereo float output");
        alcCloseDevice(device);
        return nullptr;
    }
    auto backend = std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(device, context, true));
    // Kept as void* so that the header needs no OpenAL types; RenderSamples casts it back.
    backend->renderSamples = reinterpret_cast<void*>(render);
    return backend;
#endif
}

OpenAlAudioBackend::OpenAlAudioBackend(void* alDevice, void* alContext, bool isLoopback)
    : device(alDevice), context(alContext), loopback(isLoopback)
{
    // The extension query and the source creation below need this context to be current.
    MakeCurrent();
    floatBuffers = alIsExtensionPresent("AL_EXT_FLOAT32");
    sources.resize(DEFAULT_CHANNELS);
    alGenSources(DEFAULT_CHANNELS, sources.data());
    // alGenSources creates all the requested sources or none, so after a failure there are no
    // partial results to delete. Reading the error also clears it for the checks that follow.
    if (alGetError() != AL_NO_ERROR)
    {
        // Fewer sources than asked for: make them one at a time and keep those that exist.
        sources.clear();
        for (int i = 0; i < DEFAULT_CHANNELS; ++i)
        {
            ALuint s = 0;
            alGenSources(1, &s);
            if (alGetError() != AL_NO_ERROR)
                break;
            sources.push_back(s);
        }
    }
    for (ALuint s : sources)
    {
        // Relative to the listener at position 0 with no rolloff, a source keeps its volume
        // wherever the listener is.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0, 0, 0);
        alSourcef(s, AL_ROLLOFF_FACTOR, 0);
    }
    channelClips.resize(sources.size());
}

OpenAlAudioBackend::~OpenAlAudioBackend()
{
    MakeCurrent();
    // The teardown order matters: OpenAL refuses to delete a buffer that is still attached to a
    // source, so sources are stopped, detached and deleted first. The context is then released as
    // current before it is destroyed, and the device is closed last.
    for (ALuint s : sources)
    {
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, 0);
    }
    if (!sources.empty())
        alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
    for (auto& [key, buffer] : buffers)
        alDeleteBuffers(1, &buffer.name);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(AsContext(context));
    alcCloseDevice(AsDevice(device));
}

void OpenAlAudioBackend::MakeCurrent() const
{
    // Tests may hold several devices in one process; OpenAL has one current context per process.
    if (alcGetCurrentContext() != AsContext(context))
        alcMakeContextCurrent(AsContext(context));
}

unsigned OpenAlAudioBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip)
{
    auto key = ClipKey(*clip);
    if (auto it = buffers.find(key); it != buffers.end())
        return it->second.name;
    // Cleanup runs only when a new clip needs a buffer, so replaying a cached clip costs just the
    // lookup.
    ReleaseUnusedBuffers();
    ALuint name = 0;
    alGenBuffers(1, &name);
    // The size is in bytes, not samples: 44100 samples take 88200 bytes as 16-bit and 176400 as
    // float.
    auto bytes = static_cast<ALsizei>(clip->SampleCount() * (clip->Format() == AudioClip::SampleFormat::Int16
                                                                 ? sizeof(std::int16_t)
                                                                 : sizeof(float)));
    if (clip->Format() == AudioClip::SampleFormat::Int16)
        alBufferData(name, AL_FORMAT_MONO16, clip->Int16Samples().data(), bytes, clip->SampleRate());
    else if (floatBuffers)
        alBufferData(name, AL_FORMAT_MONO_FLOAT32, clip->FloatSamples().data(), bytes, clip->SampleRate());
    else
    {
        std::vector<std::int16_t> converted(clip->SampleCount());
        // Clamping comes before the cast because a float outside the 16-bit range has no defined
        // conversion. The cast drops the fraction: 0.5 becomes 16383, and -1 becomes -32767.
        for (std::size_t i = 0; i < converted.size(); ++i)
            converted[i] =
                static_cast<std::int16_t>(std::clamp(clip->FloatSamples()[i], -1.0f, 1.0f) * 32767.0f);
        // OpenAL copies the data during this call, so the local vector may go away afterwards.
        alBufferData(name, AL_FORMAT_MONO16, converted.data(), static_cast<ALsizei>(converted.size() * 2),
                     clip->SampleRate());
    }
    // The cache holds the clip as well as the buffer name, and ReleaseUnusedBuffers reads that
    // pointer's use count to see whether others still need it.
    buffers[key] = {clip, name};
    return name;
}

void OpenAlAudioBackend::ReleaseUnusedBuffers()
{
    // A buffer whose clip nobody but this cache holds, and that no channel plays, is freed.
    for (auto it = buffers.begin(); it != buffers.end();)
    {
        // A count of 1 is the cache's own reference. Entries in channelClips count too, which
        // protects buffers still attached to a source.
        bool inUse = it->second.clip.use_count() > 1;
        if (!inUse)
        {
            alDeleteBuffers(1, &it->second.name);
            it = buffers.erase(it);
        }
        else
            ++it;
    }
}

void OpenAlAudioBackend::Start(int channel, const std::shared_ptr<const AudioClip>& clip,
                               const VoiceSettings& settings)
{
    MakeCurrent();
    ALuint s = sources.at(channel);
    // A source must be stopped before its buffer can be changed. Detaching comes before the
    // channelClips reset, because that reference is what keeps an attached buffer from being
    // deleted in BufferFor.
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
    channelClips[channel].reset();
    if (!clip || clip->SampleCount() == 0)
        return;
    ALuint buffer = BufferFor(clip);
    // Set before the source plays, so the clip counts as in use for as long as its buffer is
    // attached.
    channelClips[channel] = clip;
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(s, AL_GAIN, std::max(0.0f, settings.gain));
    alSourcef(s, AL_PITCH, std::max(MIN_PITCH, settings.pitch));
    alSourcei(s, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(s);
}

void OpenAlAudioBackend::Stop(int channel)
{
    MakeCurrent();
    // The buffer stays attached and channelClips keeps the clip, so its memory is held until the
    // channel's next Start.
    alSourceStop(sources.at(channel));
}

bool OpenAlAudioBackend::IsPlaying(int channel) const
{
    MakeCurrent();
    // The starting value makes a failed query read as not playing. A clip that ran to its end is
    // noticed here too, since OpenAL then reports the source as stopped.
    ALint state = AL_STOPPED;
    alGetSourcei(sources.at(channel), AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenAlAudioBackend::SetGain(int channel, float gain)
{
    MakeCurrent();
    alSourcef(sources.at(channel), AL_GAIN, std::max(0.0f, gain));
}

void OpenAlAudioBackend::SetPitch(int channel, float pitch)
{
    MakeCurrent();
    alSourcef(sources.at(channel), AL_PITCH, std::max(MIN_PITCH, pitch));
}

void OpenAlAudioBackend::SetLoop(int channel, bool loop)
{
    MakeCurrent();
    alSourcei(sources.at(channel), AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlAudioBackend::RenderSamples(float* interleaved, int frames)
{
    // An ordinary playback device mixes by itself, so the call leaves the caller's array untouched
    // there. On a 44100 Hz loopback device 441 frames are 10 ms of sound and need room for 882
    // floats.
    if (!loopback || !renderSamples || frames <= 0)
        return;
    MakeCurrent();
#ifdef SWIRL_HAS_OPENAL_SOFT_EXTENSIONS
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderSamples)(AsDevice(device), interleaved, frames);
#else
    (void)interleaved;
#endif
}

} // namespace swirl
