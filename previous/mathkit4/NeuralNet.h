// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A layered, fully connected feed-forward network of logistic neurons trained pattern by pattern
/// by back-propagation with a learning rate and momentum; its neurons, weighted connections and
/// training patterns; all archived.
#pragma once

#include "basekit/NkObArray.h"
#include "basekit/NkVector.h"
#include "platform/Object.h"

#include <vector>

namespace vq4 {

class FuzzyAMemory;
class FuzzySet;

using ActivationFn = double (*)(const double&);

class Neuron : public CObject
{
    TAV_DECLARE_SERIAL(Neuron)
public:
    Neuron() = default;
    Neuron(int layer, int index, double output);

    int GetLayer() const { return m_layer; }
    int GetIndex() const { return m_index; }
    double GetOutput() const { return m_output; }
    double GetError() const { return m_error; }
    void AddError(double e) { m_error += e; }

    /// Layer and index as 16-bit words, then output and error.
    void Serialize(CArchive& ar) override;

protected:
    int m_layer = 0;
    int m_index = 0;
    double m_output = 0.0;
    double m_error = 0.0;
};

class InputNeuron : public Neuron
{
    TAV_DECLARE_SERIAL(InputNeuron)
public:
    InputNeuron() = default;
    InputNeuron(int layer, int index, double output)
        : Neuron(layer, index, output)
    {}
    void SetOutput(const double& v) { m_output = v; }
};

/// A weighted connection from a neuron of the previous layer.
class Branch : public CObject
{
    TAV_DECLARE_SERIAL(Branch)
public:
    Branch() = default;
    /// A weight of exactly 0 is replaced by a random start weight in [0, 1].
    Branch(Neuron* source, double weight);

    Neuron* GetSource() const { return m_source; }
    void SetSource(Neuron* n) { m_source = n; }
    double GetWeight() const { return m_weight; }
    void SetWeight(double w)
    {
        m_weight = m_previousWeight = w;
        m_weightChange = 0.0;
    }
    /// Sends the error back to the source and moves the weight (with the momentum term).
    void Adjust(const double& delta, const double& etaDelta, const double& alpha);
    void RecordChange();

    /// weight, previousWeight, weightChange; the source is re-linked by the network.
    void Serialize(CArchive& ar) override;

private:
    Neuron* m_source = nullptr;
    double m_weight = 0.0;
    double m_previousWeight = 0.0;
    double m_weightChange = 0.0;
};

/// A neuron fed by the previous layer.
class Instar : public Neuron
{
    TAV_DECLARE_SERIAL(Instar)
public:
    Instar() = default;
    /// Takes ownership of the connections.
    Instar(int layer, int index, NkObArray* connections, double bias);
    ~Instar() override;
    Instar(const Instar&) = delete;
    Instar& operator=(const Instar&) = delete;

    virtual void Compute(ActivationFn activation);
    void PropagateError(ActivationFn derivative, const double& eta, const double& alpha);
    void RecordChanges();
    void SetWeight(int i, const double& w);
    void LinkSources(NkObArray* previousLayer);
    void CopyWeightsTo(FuzzySet& set) const;

    NkObArray* GetConnections() const { return m_connections; }
    Branch* GetBranch(int i) const { return static_cast<Branch*>(m_connections->GetAt(i)); }
    double GetBias() const { return m_bias; }

    void Serialize(CArchive& ar) override;

protected:
    NkObArray* m_connections = nullptr;
    double m_bias = 0.0;
};

class HiddenNeuron : public Instar
{
    TAV_DECLARE_SERIAL(HiddenNeuron)
public:
    HiddenNeuron() = default;
    HiddenNeuron(int layer, int index, NkObArray* connections, double bias)
        : Instar(layer, index, connections, bias)
    {}
    /// The weighted sum, then the error cleared for the next layer's contributions.
    void Compute(ActivationFn activation) override;
};

class OutputNeuron : public Instar
{
    TAV_DECLARE_SERIAL(OutputNeuron)
public:
    OutputNeuron() = default;
    OutputNeuron(int layer, int index, NkObArray* connections, double bias, double target);
    void SetTarget(const double& t) { m_target = t; }
    double GetTarget() const { return m_target; }
    /// The weighted sum, then error = target - output.
    void Compute(ActivationFn activation) override;
    void Serialize(CArchive& ar) override;

private:
    double m_target = 0.0;
};

/// One training pattern.
class TrainingSet : public CObject
{
    TAV_DECLARE_SERIAL(TrainingSet)
public:
    TrainingSet() = default;
    TrainingSet(int nInputs, int nTargets);
    ::NkVector inputs;
    ::NkVector targets;
    void Serialize(CArchive& ar) override;
};

class NeuralNet : public CObject
{
    TAV_DECLARE_SERIAL(NeuralNet)
public:
    NeuralNet() = default;
    NeuralNet(int nInputs, int nOutputs, int nHidden, int neuronsPerHidden);
    NeuralNet(int nInputs, int nOutputs, int nHidden, const int* hiddenSizes);
    ~NeuralNet() override;
    NeuralNet(const NeuralNet&) = delete;
    NeuralNet& operator=(const NeuralNet&) = delete;

    void BuildNetwork();
    /// One Branch(neuron, 0) per neuron of the previous layer.
    NkObArray* BuildInstarConnections(NkObArray* previousLayer);
    void ForwardPropagate(ActivationFn activation);
    void BackPropagate(ActivationFn derivative, const double& eta, const double& alpha);
    double GetRMSError() const;
    void UpdateWeights();
    /// Online back-propagation over the patterns until the summed error falls below tolerance
    /// (then one more epoch without learning), grows, or maxEpochs pass.
    void DoTraining(NkObArray* sets,
                    const double& eta,
                    const double& alpha,
                    const double& tolerance,
                    unsigned maxEpochs);
    void InitFuzzySets(FuzzyAMemory& m) const;

    int GetLayerCount() const { return m_nLayers; }
    NkObArray* GetLayer(int k) const { return static_cast<NkObArray*>(m_layers.GetAt(k)); }
    /// The inputs into the input neurons, then a forward pass; the outputs.
    std::vector<double> Evaluate(const std::vector<double>& inputs);

    void Serialize(CArchive& ar) override;

private:
    void relink();

    NkObArray m_layers;
    NkObArray* m_inputLayer = nullptr;
    NkObArray* m_outputLayer = nullptr;
    int m_nInputs = 0;
    int m_nOutputs = 0;
    int m_nHidden = 0;
    int m_nLayers = 0;
    std::vector<int> m_hiddenSizes;
};

/// The logistic function and its derivative in terms of the output.
double Logistic(const double& x);
double LogisticDerivative(const double& output);

} // namespace vq4
