/*
 * Encodes float samples to Ogg Vorbis in memory with libvorbis and libogg. The stream starts with
 * three header packets; the audio then goes in by blocks, comes out as packets, and is gathered
 * into pages whose bytes are appended to the result. The sine generator uses the same rate as the
 * encoder, so a tone keeps its pitch when encoded.
 */
#include "tests/support/VorbisEncoding.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <numbers>

namespace testsupport {
namespace {

constexpr long Rate = 48000;
constexpr float Quality = 0.4f;
constexpr int BlockFrames = 1024;

void append(std::string& out, const ogg_page& page)
{
    out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

} // namespace

std::string vorbisBytes(int channels, const std::vector<float>& interleaved)
{
    vorbis_info info;
    vorbis_info_init(&info);
    // Nothing but info has been set up at this point, so it is all there is to clear on refusal.
    if (vorbis_encode_init_vbr(&info, channels, Rate, Quality) != 0) {
        vorbis_info_clear(&info);
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1); // a fixed serial number keeps the bytes the same on every run

    std::string out;
    ogg_packet header;
    ogg_packet commentHeader;
    ogg_packet codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flushing forces out pages that are not yet full, so the audio begins on a page of its own,
    // as the Vorbis mapping to Ogg demands.
    while (ogg_stream_flush(&stream, &page) != 0) {
        append(out, page);
    }

    // Integer division drops an incomplete last frame: 5 samples in 2 channels make 2 frames.
    const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
    std::size_t at = 0;
    bool ended = false;
    while (!ended) {
        // 2500 frames go in as 1024, 1024 and 452, and the next round finds 0 left.
        const auto count = static_cast<int>(std::min<std::size_t>(BlockFrames, frames - at));
        if (count == 0) {
            // Writing zero frames tells the encoder that the input has ended. It then marks its
            // last packet, the page carrying that packet reports end of stream, and the outer loop
            // stops; without this call it would not end. Empty input comes here in its first
            // round.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, count);
            for (int i = 0; i < count; ++i) {
                for (int c = 0; c < channels; ++c) {
                    // From interleaved to one array a channel: with 2 channels and at = 0, frame 3
                    // of channel 1 is sample 7.
                    buffer[c][i] = interleaved[(at + static_cast<std::size_t>(i)) * static_cast<std::size_t>(channels) +
                                               static_cast<std::size_t>(c)];
                }
            }
            vorbis_analysis_wrote(&dsp, count);
            at += static_cast<std::size_t>(count);
        }
        // The encoder cuts blocks to its own sizes, so one write may yield none or several.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                // Unlike the flush above, this gives a page once enough data has gathered, or at
                // the end of the stream.
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    append(out, page);
                    ended = ended || ogg_page_eos(&page) != 0;
                }
            }
        }
    }

    // Taken down in the reverse order of setup: the block refers to dsp, and dsp to info, so info
    // goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::vector<float> sineTone(std::size_t frames, double hertz, float amplitude)
{
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        samples[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hertz * static_cast<double>(i) /
                                                             static_cast<double>(Rate)));
    }
    return samples;
}

} // namespace testsupport
