// The interface of every generalized filter algorithm and the section arithmetic they share.
#include "dsp/filters/YFilterBase.h"

YGeneralizedFilter::FilterBase::~FilterBase() = default;

void YGeneralizedFilter::FilterBase::PrepareChannel(ChannelState&)
{
}

void YGeneralizedFilter::FilterBase::RunSectionBlock(const YAudioFilters::Filter<double>& s,
                                                     YAudioFilters::IIRState& st, const float* src,
                                                     float* dst, int32_t n)
{
    if (n > 0)
        st.Process(s, src, dst, n);
}
