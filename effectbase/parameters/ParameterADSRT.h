// ParameterADSRT, ParameterADSR2T, ParameterEnvelopeT: composites over an ADSR and over an envelope's points.
#pragma once

#include "dsp/envelopes/YADSR.h"
#include "dsp/envelopes/YEnvelope.h"
#include "effectbase/parameters/ParameterSpecialBase.h"

#include <cstdint>
#include <type_traits>

// What the ADSR composites share (defined in ParameterSpecial.cpp).
namespace YADSRComposite
{
// The field behind ADSR sub-parameter s (0 ... 9), of the 11-parameter form.
double* Field(YADSR& adsr, int32_t s);
// The field behind ADSR2 sub-parameter s (0 ... 20); a reserved sub-parameter answers its slot of
// `reserved` (21 values).
double* Field2(YADSR& adsr, double* reserved, int32_t s);
// Draws new attack, hold, decay, release, sustain, smoothing and the three shapes from the shared
// generator (the delay keeps its value).
void Randomize(YADSR& adsr);
} // namespace YADSRComposite

// What the envelope composites share (defined in ParameterSpecial.cpp).
namespace YEnvelopeComposite
{
// The four sub-parameters of a point, by sub-index mod 4.
enum Field
{
    FieldX = 0,
    FieldY = 1,
    FieldCurvature = 2,
    FieldSmoothness = 3,
};
// The point behind sub-parameter s, null when the envelope has no such point.
YEnvelope::Point* PointOf(YEnvelope& envelope, int32_t s);
// Whether the point's flags keep `field` from changing (locked, or fixed in X or Y).
bool IsGuarded(const YEnvelope::Point& point, int field);
// The position 0 ... 1 of a point's field in the envelope's ranges.
double Position(const YEnvelope& envelope, const YEnvelope::Point& point, int field);
// A curvature -1 ... 1 from its position 0 ... 1.
double CurvatureOf(double x);
} // namespace YEnvelopeComposite

// What both ADSR composites share: the group name, the value text of the current value, the render after
// every write and the randomisation.
template <typename TBase>
class ParameterADSRCommonT : public TBase
{
public:
    YString GetGroupName(int32_t) override
    {
        return YJoinParameterNames(this->identifier, this->compositeName);
    }
    YString GetValueName(int32_t s) override { return this->GetValueNameFrom01(s, this->GetValue(s)); }
    bool IsInterpolated(int32_t) override { return false; }
    void UpdateEditor() override { this->RefreshEditor(YCompositeFamily::ADSR); }
    void AttachEditor() override { this->AttachToEditor(YCompositeFamily::ADSR); }
    void Randomize(double) override
    {
        YChangeComposite(*this, false,
                         [&]
                         {
                             YADSRComposite::Randomize(*this->object);
                             this->object->Update();
                         });
    }

protected:
    // Writes a field and renders the ADSR under the lock, then notifies.
    void WriteField(double* field, double value, bool noNotify)
    {
        YChangeComposite(*this, noNotify,
                         [&]
                         {
                             *field = value;
                             this->object->Update();
                         });
    }
};

// An ADSR as 11 sub-parameters: "Delay", "Attack", "Hold", "Decay", "Release" (10 x^4 s, shown in ms),
// "Sustain", "Smoothing" (x, percent), the three shapes (2x - 1, percent) and "Reserved" (the parameter's
// own number, which changes nothing). A write renders the ADSR (YADSR::Update) under the base's lock.
template <typename TBase>
class ParameterADSRT : public ParameterADSRCommonT<TBase>
{
public:
    static constexpr int32_t Count = 11;

    ParameterADSRT() { this->count = Count; }

    void SetValue(int32_t s, bool noNotify, double x) override
    {
        x = YCompositeText::Clamp01(x);
        if (s == 10)
        {
            Reserved = x;
            return;
        }
        if (double* field = YADSRComposite::Field(*this->object, s))
            this->WriteField(field, FieldOf(s, x), noNotify);
    }
    double GetValue(int32_t s) override
    {
        if (s == 10)
            return Reserved;
        double* field = YADSRComposite::Field(*this->object, s);
        return field != nullptr ? PositionOf(s, *field) : 0.0;
    }
    // The field the value is read from ("Reserved" for index 10); none outside the fields.
    const void* GetValueSource(int32_t s, int32_t& size) override
    {
        const double* field = s == 10 ? &Reserved : YADSRComposite::Field(*this->object, s);
        size = field != nullptr ? int32_t(sizeof(double)) : 0;
        return field;
    }
    YString GetName(int32_t s) override;
    YString GetValueNameFrom01(int32_t s, double x) override;
    double ParseValueName(int32_t s, const YString& text) override;

    // The value of "Reserved".
    double Reserved = 0.5;

private:
    static double FieldOf(int32_t s, double x);
    static double PositionOf(int32_t s, double field);
};

// An ADSR as 21 sub-parameters: times (10 x^4 s) "Delay", "Attack", "Hold", "Decay", "Release",
// "Tremolo fade-in"; levels (x) "Sustain" and "Hold level" in dB, "Smoothing" and "Tremolo" in percent;
// shapes (2x - 1); "Tremolo rate" (log10 Hz = -2 + 4x); the other indexes are "Reserved " + index and
// keep their own values.
template <typename TBase>
class ParameterADSR2T : public ParameterADSRCommonT<TBase>
{
public:
    static constexpr int32_t Count = 21;

    ParameterADSR2T()
    {
        this->count = Count;
        for (double& value : reserved)
            value = 0.0;
    }

    void SetValue(int32_t s, bool noNotify, double x) override
    {
        if (double* field = YADSRComposite::Field2(*this->object, reserved, s))
            this->WriteField(field, FieldOf(s, YCompositeText::Clamp01(x)), noNotify);
    }
    double GetValue(int32_t s) override
    {
        double* field = YADSRComposite::Field2(*this->object, reserved, s);
        return field != nullptr ? PositionOf(s, *field) : 0.0;
    }
    // The field the value is read from; none outside the fields.
    const void* GetValueSource(int32_t s, int32_t& size) override
    {
        const double* field = YADSRComposite::Field2(*this->object, reserved, s);
        size = field != nullptr ? int32_t(sizeof(double)) : 0;
        return field;
    }
    YString GetName(int32_t s) override;
    YString GetValueNameFrom01(int32_t s, double x) override;
    double ParseValueName(int32_t s, const YString& text) override;

    // The reserved sub-parameters' fields (by sub-index).
    double reserved[Count];

private:
    static double FieldOf(int32_t s, double x);
    static double PositionOf(int32_t s, double field);
};

// The first five points of an envelope as 20 sub-parameters, four per point: "Point n X" and "Point n Y"
// (the point's position in the envelope's ranges), "Point n curvature" (2x - 1) and "Point n smoothness"
// (both smoothing shares), all shown in percent. X stays 1e-10 inside its neighbours; a point flagged
// fixed (X: FixedX, Y: FixedY) or locked ignores the change; sub-parameters of missing points change
// nothing and show nothing. The object is an envelope, whose editor is the envelope graph showing it, or
// an envelope graph with its envelope (any other object type: a graph of the editor side answering its
// envelope with GetEnvelope, null while it shows none), whose editor is the graph editor around it:
// either way the graph is what a refresh repaints and whose point event sends the values to the host.
// The member bodies are in ParameterEnvelopeTImpl.h; the effect base instantiates the envelope form, the
// editor side the graph form.
template <typename TBase>
class ParameterEnvelopeT : public TBase
{
    static constexpr bool kOverGraph =
        !std::is_same_v<std::remove_pointer_t<decltype(TBase::object)>, YEnvelope>;

public:
    static constexpr int32_t Count = 20;

    ParameterEnvelopeT() { this->count = Count; }

    void SetValue(int32_t s, bool noNotify, double x) override;
    double GetValue(int32_t s) override;
    YString GetName(int32_t s) override;
    YString GetGroupName(int32_t) override
    {
        return YJoinParameterNames(this->identifier, this->compositeName);
    }
    YString GetValueName(int32_t s) override { return GetValueNameFrom01(s, GetValue(s)); }
    YString GetValueNameFrom01(int32_t s, double x) override;
    double ParseValueName(int32_t s, const YString& text) override;
    bool IsInterpolated(int32_t) override
    {
        const YEnvelope* envelope = Envelope();
        return envelope != nullptr && envelope->interpolated != 0;
    }
    void UpdateEditor() override
    {
        if constexpr (kOverGraph)
        {
            YCompositeEditorRefresher refresher = YGetCompositeEditorRefresher();
            if (refresher != nullptr && this->HasEditor())
                refresher(this->object, YCompositeFamily::Envelope);
        }
        else
            this->RefreshEditor(YCompositeFamily::Envelope);
    }
    void AttachEditor() override
    {
        if constexpr (kOverGraph)
        {
            void* graph = this->HasEditor() ? static_cast<void*>(this->object) : nullptr;
            YAttachCompositeToEditor(&graph, YCompositeFamily::Envelope, *this, this->editorLink);
        }
        else
            this->AttachToEditor(YCompositeFamily::Envelope);
    }

private:
    YEnvelope* Envelope() const
    {
        if constexpr (kOverGraph)
            return this->object != nullptr ? this->object->GetEnvelope() : nullptr;
        else
            return this->object;
    }
};

extern template class ParameterADSRT<ParameterSpecialBaseCustom<YADSR>>;
extern template class ParameterADSRT<ParameterSpecialBase<YADSR>>;
extern template class ParameterADSR2T<ParameterSpecialBase<YADSR>>;
extern template class ParameterEnvelopeT<ParameterSpecialBase<YEnvelope>>;
