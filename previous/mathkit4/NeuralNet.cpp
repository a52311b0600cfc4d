// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Neurons, connections, training patterns and the back-propagation network.
#include "previous/mathkit4/NeuralNet.h"

#include "basekit/MsgBoxes.h"
#include "basekit/VectorArchive.h"
#include "platform/Archive.h"
#include "platform/Collections.h"
#include "platform/Host.h"
#include "previous/mathkit4/Fuzzy.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace vq4 {

namespace {

void writeWord(CArchive& ar, int v)
{
    ar << static_cast<std::uint16_t>(v);
}

int readWord(CArchive& ar)
{
    std::uint16_t v = 0;
    ar >> v;
    return v;
}

} // namespace

double Logistic(const double& x)
{
    return 1.0 / (1.0 + std::exp(-x));
}

double LogisticDerivative(const double& output)
{
    return output * (1.0 - output);
}

// ---- Neurons ----

TAV_IMPLEMENT_SERIAL(Neuron, CObject, 1)
TAV_IMPLEMENT_SERIAL(InputNeuron, Neuron, 1)
TAV_IMPLEMENT_SERIAL(Instar, Neuron, 1)
TAV_IMPLEMENT_SERIAL(HiddenNeuron, Instar, 1)
TAV_IMPLEMENT_SERIAL(OutputNeuron, Instar, 1)
TAV_IMPLEMENT_SERIAL(Branch, CObject, 1)
TAV_IMPLEMENT_SERIAL(TrainingSet, CObject, 1)
TAV_IMPLEMENT_SERIAL(NeuralNet, CObject, 1)

Neuron::Neuron(int layer, int index, double output)
    : m_layer(layer)
    , m_index(index)
    , m_output(output)
{}

void Neuron::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        writeWord(ar, m_layer);
        writeWord(ar, m_index);
        ar << m_output << m_error;
    } else {
        m_layer = readWord(ar);
        m_index = readWord(ar);
        ar >> m_output >> m_error;
    }
}

Branch::Branch(Neuron* source, double weight)
    : m_source(source)
    // A random start weight in [0, 1]: the generator's low 15 bits over 32767.
    , m_weight(weight == 0.0 ? static_cast<double>(std::rand() % 32768) / 32767.0 : weight)
    , m_previousWeight(m_weight)
{}

void Branch::Adjust(const double& delta, const double& etaDelta, const double& alpha)
{
    m_source->AddError(m_weight * delta);
    m_weight += m_source->GetOutput() * etaDelta + m_weightChange * alpha;
}

void Branch::RecordChange()
{
    m_weightChange = m_weight - m_previousWeight;
    m_previousWeight = m_weight;
}

void Branch::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_weight << m_previousWeight << m_weightChange;
    } else {
        ar >> m_weight >> m_previousWeight >> m_weightChange;
        m_source = nullptr;
    }
}

Instar::Instar(int layer, int index, NkObArray* connections, double bias)
    : Neuron(layer, index, 0.0)
    , m_connections(connections)
    , m_bias(bias)
{}

Instar::~Instar()
{
    delete m_connections;
}

void Instar::Compute(ActivationFn activation)
{
    double sum = m_bias;
    for (int i = 0; i < m_connections->GetSize(); ++i) {
        const Branch* b = GetBranch(i);
        sum += b->GetSource()->GetOutput() * b->GetWeight();
    }
    m_output = activation(sum);
}

void Instar::PropagateError(ActivationFn derivative, const double& eta, const double& alpha)
{
    const double delta = derivative(m_output) * m_error;
    for (int i = 0; i < m_connections->GetSize(); ++i)
        GetBranch(i)->Adjust(delta, eta * delta, alpha);
    m_bias += eta * delta;
}

void Instar::RecordChanges()
{
    for (int i = 0; i < m_connections->GetSize(); ++i)
        GetBranch(i)->RecordChange();
}

void Instar::SetWeight(int i, const double& w)
{
    GetBranch(i)->SetWeight(w);
}

void Instar::LinkSources(NkObArray* previousLayer)
{
    for (int i = 0; i < m_connections->GetSize() && i < previousLayer->GetSize(); ++i)
        GetBranch(i)->SetSource(static_cast<Neuron*>(previousLayer->GetAt(i)));
}

void Instar::CopyWeightsTo(FuzzySet& set) const
{
    for (int i = 0; i < m_connections->GetSize() && i < set.GetSize(); ++i)
        set[i] = GetBranch(i)->GetWeight(); // outside [0, 1] it becomes 0
}

void Instar::Serialize(CArchive& ar)
{
    Neuron::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteObject(m_connections);
        ar << m_bias;
    } else {
        delete m_connections;
        m_connections = nullptr;
        CObject* object = ar.ReadObject(nullptr);
        m_connections = dynamic_cast<NkObArray*>(object);
        if (!m_connections) {
            tav::deleteWithContents(object);
            m_connections = new NkObArray;
            ar.fail(CArchiveException::badClass, "a neuron's connections are not an array");
        }
        for (int i = 0; i < m_connections->GetSize(); ++i)
            if (!dynamic_cast<Branch*>(m_connections->GetAt(i)))
                ar.fail(CArchiveException::badClass, "a neuron's connection is not a branch");
        ar >> m_bias;
    }
}

void HiddenNeuron::Compute(ActivationFn activation)
{
    Instar::Compute(activation);
    m_error = 0.0;
}

OutputNeuron::OutputNeuron(int layer, int index, NkObArray* connections, double bias, double target)
    : Instar(layer, index, connections, bias)
    , m_target(target)
{}

void OutputNeuron::Compute(ActivationFn activation)
{
    Instar::Compute(activation);
    m_error = m_target - m_output;
}

void OutputNeuron::Serialize(CArchive& ar)
{
    Instar::Serialize(ar);
    if (ar.IsStoring())
        ar << m_target;
    else
        ar >> m_target;
}

TrainingSet::TrainingSet(int nInputs, int nTargets)
    : inputs(nInputs, 0.0)
    , targets(nTargets, 0.0)
{}

void TrainingSet::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << inputs << targets;
    else
        ar >> inputs >> targets;
}

// ---- The network ----

NeuralNet::NeuralNet(int nInputs, int nOutputs, int nHidden, int neuronsPerHidden)
    : m_nInputs(nInputs)
    , m_nOutputs(nOutputs)
    , m_nHidden(nHidden)
    , m_nLayers(nHidden + 2)
    , m_hiddenSizes(static_cast<std::size_t>(std::max(0, nHidden)), neuronsPerHidden)
{
    BuildNetwork();
}

NeuralNet::NeuralNet(int nInputs, int nOutputs, int nHidden, const int* hiddenSizes)
    : m_nInputs(nInputs)
    , m_nOutputs(nOutputs)
    , m_nHidden(nHidden)
    , m_nLayers(nHidden + 2)
    , m_hiddenSizes(hiddenSizes, hiddenSizes + std::max(0, nHidden))
{
    BuildNetwork();
}

NeuralNet::~NeuralNet() = default;

NkObArray* NeuralNet::BuildInstarConnections(NkObArray* previousLayer)
{
    auto* connections = new NkObArray;
    for (int i = 0; i < previousLayer->GetSize(); ++i)
        connections->Add(new Branch(static_cast<Neuron*>(previousLayer->GetAt(i)), 0.0));
    return connections;
}

void NeuralNet::BuildNetwork()
{
    m_layers.Empty();
    auto* input = new NkObArray;
    for (int i = 0; i < m_nInputs; ++i)
        input->Add(new InputNeuron(0, i, 0.0));
    m_layers.Add(input);
    for (int k = 1; k <= m_nHidden; ++k) {
        auto* previous = GetLayer(k - 1);
        auto* layer = new NkObArray;
        for (int j = 0; j < m_hiddenSizes[static_cast<std::size_t>(k - 1)]; ++j)
            layer->Add(new HiddenNeuron(k, j, BuildInstarConnections(previous), 0.0));
        m_layers.Add(layer);
    }
    auto* previous = GetLayer(m_nHidden);
    auto* output = new NkObArray;
    for (int j = 0; j < m_nOutputs; ++j)
        output->Add(new OutputNeuron(m_nHidden + 1, j, BuildInstarConnections(previous), 0.0, 0.0));
    m_layers.Add(output);
    m_inputLayer = GetLayer(0);
    m_outputLayer = GetLayer(m_nLayers - 1);
}

void NeuralNet::ForwardPropagate(ActivationFn activation)
{
    for (int k = 1; k < m_nLayers; ++k)
        for (int i = 0; i < GetLayer(k)->GetSize(); ++i)
            static_cast<Instar*>(GetLayer(k)->GetAt(i))->Compute(activation);
}

void NeuralNet::BackPropagate(ActivationFn derivative, const double& eta, const double& alpha)
{
    for (int k = m_nLayers - 1; k >= 1; --k)
        for (int i = 0; i < GetLayer(k)->GetSize(); ++i)
            static_cast<Instar*>(GetLayer(k)->GetAt(i))->PropagateError(derivative, eta, alpha);
}

double NeuralNet::GetRMSError() const
{
    double sum = 0.0;
    for (int j = 0; j < m_outputLayer->GetSize(); ++j) {
        const double e = static_cast<const Neuron*>(m_outputLayer->GetAt(j))->GetError();
        sum += e * e;
    }
    return std::sqrt(sum / m_nOutputs);
}

void NeuralNet::UpdateWeights()
{
    for (int k = 1; k < m_nLayers; ++k)
        for (int i = 0; i < GetLayer(k)->GetSize(); ++i)
            static_cast<Instar*>(GetLayer(k)->GetAt(i))->RecordChanges();
}

void NeuralNet::DoTraining(NkObArray* sets,
                           const double& eta,
                           const double& alpha,
                           const double& tolerance,
                           unsigned maxEpochs)
{
    double prevErr = std::numeric_limits<double>::max();
    bool converged = false;
    for (unsigned epoch = 1; epoch <= maxEpochs; ++epoch) {
        // The program stays responsive while a long training runs.
        tav::host().breakCheck();
        double errSum = 0.0;
        UpdateWeights();
        for (int b = 0; b < sets->GetSize(); ++b) {
            const auto* pattern = static_cast<const TrainingSet*>(sets->GetAt(b));
            if (sets->GetSize() > 1 || epoch == 1) {
                for (int i = 0; i < m_nInputs && i < pattern->inputs.GetSize(); ++i)
                    static_cast<InputNeuron*>(m_inputLayer->GetAt(i))
                        ->SetOutput(pattern->inputs[i]);
                for (int j = 0; j < m_nOutputs && j < pattern->targets.GetSize(); ++j)
                    static_cast<OutputNeuron*>(m_outputLayer->GetAt(j))
                        ->SetTarget(pattern->targets[j]);
            }
            ForwardPropagate(Logistic);
            if (!converged)
                BackPropagate(LogisticDerivative, eta, alpha);
            errSum += GetRMSError();
        }
        if (converged || errSum > prevErr)
            break;
        prevErr = errSum;
        if (errSum < tolerance)
            converged = true;
    }
}

void NeuralNet::InitFuzzySets(FuzzyAMemory& m) const
{
    m.Resize(m_nOutputs, m_nInputs);
    for (int r = 0; r < m_nOutputs; ++r)
        static_cast<const Instar*>(m_outputLayer->GetAt(r))->CopyWeightsTo(m[r]);
}

std::vector<double> NeuralNet::Evaluate(const std::vector<double>& inputs)
{
    for (int i = 0; i < m_nInputs && static_cast<std::size_t>(i) < inputs.size(); ++i)
        static_cast<InputNeuron*>(m_inputLayer->GetAt(i))
            ->SetOutput(inputs[static_cast<std::size_t>(i)]);
    ForwardPropagate(Logistic);
    std::vector<double> out;
    for (int j = 0; j < m_nOutputs; ++j)
        out.push_back(static_cast<const Neuron*>(m_outputLayer->GetAt(j))->GetOutput());
    return out;
}

void NeuralNet::relink()
{
    for (int k = 1; k < m_nLayers; ++k)
        for (int i = 0; i < GetLayer(k)->GetSize(); ++i)
            static_cast<Instar*>(GetLayer(k)->GetAt(i))->LinkSources(GetLayer(k - 1));
}

void NeuralNet::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        m_layers.Serialize(ar);
        writeWord(ar, m_nInputs);
        writeWord(ar, m_nOutputs);
        writeWord(ar, m_nHidden);
        for (const int size : m_hiddenSizes)
            writeWord(ar, size);
        return;
    }
    try {
        m_layers.Serialize(ar);
        m_nInputs = readWord(ar);
        m_nOutputs = readWord(ar);
        m_nHidden = readWord(ar);
        m_nLayers = m_nHidden + 2;
        m_hiddenSizes.assign(static_cast<std::size_t>(m_nHidden), 0);
        for (int& size : m_hiddenSizes)
            size = readWord(ar);
        // The layers must be those the sizes name, each an array of neurons of its kind.
        if (m_layers.GetSize() != m_nLayers)
            ar.fail(CArchiveException::badIndex, "the layer count does not match the network");
        for (int k = 0; k < m_nLayers; ++k) {
            auto* layer = dynamic_cast<NkObArray*>(m_layers.GetAt(k));
            if (!layer)
                ar.fail(CArchiveException::badClass, "a layer is not an array");
            for (int i = 0; i < layer->GetSize(); ++i) {
                CObject* neuron = layer->GetAt(i);
                const bool fits = k == 0 ? dynamic_cast<InputNeuron*>(neuron) != nullptr
                                         : dynamic_cast<Instar*>(neuron) != nullptr;
                if (!fits)
                    ar.fail(CArchiveException::badClass, "a neuron of the wrong kind");
            }
        }
        m_inputLayer = GetLayer(0);
        m_outputLayer = GetLayer(m_nLayers - 1);
        relink();
    } catch (const CArchiveException& e) {
        tav::detail::reportArchiveFailure(*this, e);
        m_layers.Empty();
        m_inputLayer = m_outputLayer = nullptr;
        m_nInputs = m_nOutputs = m_nHidden = m_nLayers = 0;
        m_hiddenSizes.clear();
    }
}

} // namespace vq4
